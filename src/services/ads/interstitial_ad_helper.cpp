/*
 * Decides whether an interstitial may show now, passes an accepted request to the base class and
 * answers it once the ad is hidden. The pacing checks come before the input block, so a refusal
 * leaves the buttons alone. Level events maintain the flag and the counter that PassAfterFailCap
 * works with.
 */
#include "services/ads/interstitial_ad_helper.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "platform/attribution.h"
#include "services/ads/ad_manager.h"
#include "services/ads/external_networks_adapter.h"

namespace lark::services {
namespace {

constexpr int kAdImpTargets[] = {5, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 100};

bool IsInterstitialDue() {
  return !AdManagerAdapter::IsNoAd() &&
         AdManager::GetCurrentAdInterval() >= ConfigSystem::GetFloat(ConfigKeys::InterstitialFrequency) &&
         LevelHelper::GetLevelIndex() > ConfigSystem::GetInt(ConfigKeys::FirstInterLevel);
}

}  // namespace

InterstitialAdHelper::InterstitialAdHelper()
    : FullScreenAdHelper(AdType::Interstitial, platform::AdFormat::Interstitial, "interstitial") {
  using enum GameEventType;
  // This count is persisted, so it has to be cleared by hand for a new session. The total under
  // AdImpressionCountInterstitial runs on.
  PersistenceManager::Set(AdPersistedTypes::ActiveSessionShownInterstitialAdCount, 0);
  GameEventHubHelper::Register(this, LevelFail, {.distribute = [this](auto&) { _isNextInterAfterFail = true; }});
  GameEventHubHelper::Register(this, LevelSuccess,
                               {.distribute = [this](auto&) { _interAfterFailShowCountForCurrentLevel = 0; }});
  // LevelStart clears the flag but not the counter, so starting a failed level again does not
  // renew its allowance. LevelSuccess resets both.
  GameEventHubHelper::Register(this, {LevelSuccess, LevelStart, EndGameOfferUsed},
                               {.distribute = [this](auto&) { _isNextInterAfterFail = false; }});
}

void InterstitialAdHelper::ShowAd(const AdCallerInfo& caller, const OnComplete& onComplete) {
  // PassAfterFailCap uses up allowance, so it must stay second, where it is asked just for an ad
  // that is due.
  if (!IsInterstitialDue() || !PassAfterFailCap()) return Call(onComplete, AdShowResult::Failed);
  const OnComplete answer = BlockInputUntil(onComplete);
  // Answered through the wrapper, which lifts the input block again. No impression is counted.
  if (PersistenceManager::Get(AdPersistedTypes::InterstitialTestAutoSuccess)) return answer(AdShowResult::Success);
  const std::optional<std::string> adUnitId = FindUnitToShow(caller);
  if (!adUnitId) return answer(AdShowResult::Failed);
  Show(*adUnitId, caller, answer);
}

bool InterstitialAdHelper::PassAfterFailCap() {
  if (!_isNextInterAfterFail) return true;
  // With a limit of 2, two requests after a failure raise the count to 1 and 2, and the third is
  // refused. A limit of 0 refuses the first.
  if (_interAfterFailShowCountForCurrentLevel >= ConfigSystem::GetInt(ConfigKeys::MaxInterCountAfterFailPerLevel)) {
    return false;
  }
  ++_interAfterFailShowCountForCurrentLevel;
  return true;
}

void InterstitialAdHelper::OnAdHidden() {
  // Nothing has to be earned here, so closing the ad is its success.
  CompleteAd();
  RequestLoad();
}

void InterstitialAdHelper::TrackImpression() {
  CountImpression(AdPersistedTypes::ActiveSessionShownInterstitialAdCount);
  const int count = CountImpression(AdPersistedTypes::AdImpressionCountInterstitial);
  // The running total must hit a target exactly: the fifth impression sends "int_imp_5", the sixth
  // sends nothing.
  if (!std::ranges::count(kAdImpTargets, count)) return;
  const std::string milestone = fmt::format("int_imp_{}", count);
  platform::Attribution().SendEvent(milestone);
  AnalyticsManager::SendEvent(milestone);
}

void InterstitialAdHelper::LoadAd() { AdManager::LoadInterstitial(_adUnitId); }

bool InterstitialAdHelper::LoadFail(const std::string& adUnitId) {
  if (adUnitId != _adUnitId) return false;
  LoadAd();
  return true;
}

void InterstitialAdHelper::RetryLoad(const std::string& adUnitId, const platform::AdError& error) {
  AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(AdType::Interstitial, adUnitId, error);
}

}  // namespace lark::services
