/*
 * Serves a rewarded request either with a skip-ad ticket, answered when its tearing time is over,
 * or with a loaded ad through the base class. Pending skips wait in _skips until FinishSkip
 * answers them or a scene unload makes RefundSkips cancel them. A stored count follows tickets
 * that are spent but not yet answered for, and the constructor gives back what an earlier run left
 * there. For an ad, the reward event brings Success, and hiding it answers Failed if no reward
 * came first.
 */
#include "services/ads/rewarded_ad_helper.h"

#include "engine/scene/scene.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/overlay_warning.h"
#include "platform/attribution.h"
#include "platform/preferences.h"
#include "services/ads/axon_event_tracker.h"
#include "services/ads/external_networks_adapter.h"
#include "services/ads/skip_ad_ticket_adapter.h"

namespace lark::services {
namespace {

constexpr int kAdImpTargets[] = {5, 10, 15, 20, 25, 30, 35, 45, 50, 55, 60, 65, 70, 75};

constexpr InventoryItemType kTicket = InventoryItemType::SkipAdTicket;
// Not inside the tap, so that the button's ticket has begun to tear before the count drops.
constexpr float kTicketSpendDelay = 0.01f;
// Spent, with their reward still to come. Stored, so that a run that ends in between does not take them with it.
const PersistedItem<int> kTicketsInUse{"skip_ad_tickets_in_use", 0};

void ChangeTicketsInUse(int change) {
  const int count = PersistenceManager::Get(kTicketsInUse) + change;
  // At zero the key is deleted, and reading it then gives the default of 0.
  count > 0 ? PersistenceManager::Set(kTicketsInUse, count) : platform::Prefs().DeleteKey(kTicketsInUse.key);
}

void RefundTickets(int count, const std::string& custom) {
  // Lowered before the tickets are added, so a run that stops between the two steps cannot refund
  // them twice.
  ChangeTicketsInUse(-count);
  InventoryHelper::AddInventoryItem(kTicket, count, "skip_ad_ticket_refund", custom);
}

}  // namespace

RewardedAdHelper::RewardedAdHelper() : FullScreenAdHelper(AdType::Rewarded, platform::AdFormat::Rewarded, "rewarded") {
  platform::AdMediation().Events(_format).onReceivedReward.Subscribe(this, [this](const auto&) { CompleteAd(); });
  Scene::OnUnloaded().Subscribe(this, [this](const std::string&) { RefundSkips(); });
  if (const int owed = PersistenceManager::Get(kTicketsInUse); owed > 0) Guard([&] { RefundTickets(owed, ""); });
}

void RewardedAdHelper::ShowAd(const AdCallerInfo& caller, const OnComplete& onComplete) {
  // A second request from a trigger whose ticket is still tearing would overwrite the pending
  // entry and lose its callback.
  if (_skips.contains(caller.triggerId)) return Call(onComplete, AdShowResult::Failed);
  if (TrySkipRewarded(caller, onComplete)) return;

  const OnComplete answer = BlockInputUntil(onComplete);
  if (PersistenceManager::Get(AdPersistedTypes::RewardedTestAutoSuccess)) return answer(AdShowResult::Success);
  const std::optional<std::string> adUnitId = FindUnitToShow(caller);
  if (!adUnitId) {
    RequestLoad();
    answer(AdShowResult::Failed);
    return OverlayWarningHelper::ShowTextWarning("Ad not loaded yet");
  }
  AxonEventTracker::RewardedAdOpportunity();
  Show(*adUnitId, caller, answer);
}

bool RewardedAdHelper::TrySkipRewarded(const AdCallerInfo& caller, const OnComplete& onComplete) {
  if (!InventoryHelper::HasEnoughAmount(kTicket, 1)) return false;
  // A map keeps its entries in place, so spend can hold this reference while other triggers add
  // theirs. The entry goes in FinishSkip, which comes after spend on the timeline, or in
  // RefundSkips, which kills the timeline.
  Skip& skip = _skips[caller.triggerId] = {onComplete, caller.triggerId + "," + caller.custom, Tween(this).Lasting()};
  const auto spend = [&skip] {
    // The check above was made at the tap and may no longer hold. If two triggers go for one last
    // ticket within the delay, the second stays unpaid and FinishSkip answers it Failed.
    skip.isPaid = InventoryHelper::TrySpendItem(kTicket, 1, "skip_ad_ticket", skip.custom);
    if (skip.isPaid) ChangeTicketsInUse(1);
  };
  skip.timeline.At(kTicketSpendDelay, spend).At(kSkipAdAnimDuration, [this, id = caller.triggerId] { FinishSkip(id); });
  return true;
}

void RewardedAdHelper::FinishSkip(const std::string& triggerId) {
  // The entry must exist, as an empty node has no mapped value. It leaves the map before the
  // callback runs, so the same trigger may request again from there.
  const Skip skip = std::move(_skips.extract(triggerId).mapped());
  if (skip.isPaid) ChangeTicketsInUse(-1);
  Call(skip.onComplete, skip.isPaid ? AdShowResult::Skipped : AdShowResult::Failed);
}

// Whoever would have given the reward has gone with the scene.
void RewardedAdHelper::RefundSkips() {
  // The map is emptied first, so a callback that makes a new request does not change the one being
  // walked.
  for (const auto& [triggerId, skip] : std::exchange(_skips, {})) {
    skip.timeline.Kill();
    Guard([&] {
      // Not yet paid means that the scene went before the spend step, and there is no ticket to
      // return.
      if (skip.isPaid) RefundTickets(1, skip.custom);
      Call(skip.onComplete, AdShowResult::Failed);
    });
  }
}

void RewardedAdHelper::OnAdHidden() {
  Answer(AdShowResult::Failed);
  RequestLoad();
}

void RewardedAdHelper::TrackImpression() {
  const int count = CountImpression(AdPersistedTypes::AdImpressionCountRewarded);
  if (std::ranges::count(kAdImpTargets, count)) {
    const std::string milestone = fmt::format("rew_imp_{}", count);
    platform::Attribution().SendEvent(milestone);
    AnalyticsManager::SendEvent(milestone);
  }
  // Goes out for every impression, on top of a milestone.
  platform::Attribution().SendEvent("rew_imp");
}

void RewardedAdHelper::LoadAd() { platform::AdMediation().Load(_format, _adUnitId); }

// Whichever unit failed, this helper's own is loaded, unlike the interstitial helper, which turns
// down a foreign unit.
bool RewardedAdHelper::LoadFail(const std::string&) {
  LoadAd();
  return true;
}

void RewardedAdHelper::RetryLoad(const std::string& adUnitId, const platform::AdError& error) {
  // If no network takes the retry, loading directly keeps the cycle of load, failure and retry
  // going.
  if (!AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(AdType::Rewarded, adUnitId, error)) LoadAd();
}

}  // namespace lark::services
