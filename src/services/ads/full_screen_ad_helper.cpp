/*
 * Turns one ad format's mediation events into analytics, retries and answers to requests. A load
 * goes from RequestLoad through the networks adapter to the derived class's LoadAd, and a failure
 * comes back through OnAdLoadFailed to RetryLoad after a delay. A show goes from FindUnitToShow to
 * Show, which stores the callback that Answer later uses up, be it after a completed ad, a failed
 * display or the derived class's OnAdHidden.
 */
#include "services/ads/full_screen_ad_helper.h"

#include "engine/core/guid.h"
#include "engine/tween/tween.h"
#include "framework/analytics/analytics_manager.h"
#include "kit/kivo_button.h"
#include "services/ads/ad_analytics.h"
#include "services/ads/ad_manager.h"
#include "services/ads/app_harbr.h"
#include "services/ads/axon_event_tracker.h"
#include "services/ads/external_networks_adapter.h"

namespace lark::services {
namespace {

using platform::AdError;
using platform::AdInfo;
using platform::AdMediation;

// Bounds the shift in OnAdLoadFailed as well as the wait: without it a long run of failures would
// shift past the width of an int.
constexpr int kMaxRetryExponent = 6;

}  // namespace

FullScreenAdHelper::FullScreenAdHelper(AdType type, platform::AdFormat format, std::string adName)
    : _format(format),
      _adUnitId(AdUnitId(format)),
      _type(type),
      _adName(std::move(adName)),
      _lastRequestParameters{{"ad_type", _adName}} {
  platform::AdEvents& events = AdMediation().Events(format);
  events.onLoaded.Subscribe(this, &FullScreenAdHelper::OnAdLoaded);
  events.onLoadFailed.Subscribe(this, &FullScreenAdHelper::OnAdLoadFailed);
  events.onFailedToDisplay.Subscribe(this, &FullScreenAdHelper::OnAdFailedToDisplay);
  events.onDisplayed.Subscribe(this, [this](const AdInfo&) { AxonEventTracker::AdView(_adName); });
  events.onClicked.Subscribe(this, [this](const AdInfo&) { AxonEventTracker::AdClicked(_adName); });
  events.onRevenuePaid.Subscribe(this, [type](const AdInfo& adInfo) { AdAnalytics::OnAdRevenuePaid(type, adInfo); });
  events.onHidden.Subscribe(this, [this](const AdInfo&) { OnAdHidden(); });

  auto& functions = AdManagerExternalNetworksAdapter::FunctionsOf(type, Network::Default);
  // Both functions capture this, so the helper must live for as long as the adapter may call them.
  functions.load = [this] {
    LoadAd();
    // Says that a load was begun, not that it succeeded. The outcome arrives later in OnAdLoaded
    // or OnAdLoadFailed.
    return true;
  };
  functions.loadFail = [this](const std::string& adUnitId, const AdError&) { return LoadFail(adUnitId); };
}

bool FullScreenAdHelper::IsAdReady() const {
  return AdMediation().IsInitialized() && AdMediation().IsReady(_format, _adUnitId);
}

void FullScreenAdHelper::RequestLoad() const { AdManagerExternalNetworksAdapter::TryLoadAd(_type); }

void FullScreenAdHelper::OnLoadAdTrigger() {
  _lastRequestParameters = {{"ad_type", _adName}};
  AdAnalytics::SetAdRequestParameters(_lastRequestParameters);
  // Post-increment, so the first request passes 0 and the second 1. The virtual call lets a
  // derived class choose the value's type, as the rewarded helper does by sending text.
  _lastRequestParameters.Set("count_in_session", CountInSession(_requestCountInSession++));
}

void FullScreenAdHelper::OnAdLoaded(const AdInfo& adInfo) {
  // Kept because CompleteAd and SendShowEvent run later and are not handed the ad's details. It is
  // empty until a first load succeeds.
  _adInfo = adInfo;
  _retryAttempt = 0;
  AdAnalytics::SetAdLoadParameters(_lastRequestParameters, "success", {}, adInfo.adUnitId);
  AnalyticsManager::SendEvent("ad_load", _lastRequestParameters);
}

void FullScreenAdHelper::OnAdLoadFailed(const std::string& adUnitId, const AdError& error) {
  // The counter goes up before it is used, so failures in a row wait 2, 4, 8, 16, 32 and then 64,
  // which also holds for the seventh and later ones. OnAdLoaded starts the series again.
  const auto delay = static_cast<float>(1 << std::min(++_retryAttempt, kMaxRetryExponent));
  // Lasting: a retry lost to a scene change would be the end of these ads for the run.
  DelayUnscaled(this, delay, [this, adUnitId, error] { RetryLoad(adUnitId, error); }).Lasting();
  AdAnalytics::SetAdLoadParameters(_lastRequestParameters, "fail", error, adUnitId);
  AnalyticsManager::SendEvent("ad_load", _lastRequestParameters);
}

FullScreenAdHelper::OnComplete FullScreenAdHelper::BlockInputUntil(const OnComplete& onComplete) const {
  const std::string blocker = EnumName(_type);
  // The blocker is up before the callback is returned, so whoever asks for it must call it on
  // every path, or the buttons stay blocked.
  kit::KivoButton::AddBlocker(blocker);
  return [onComplete, blocker](AdShowResult result) {
    Guard([&] { Call(onComplete, result); });
    kit::KivoButton::RemoveBlocker(blocker);
  };
}

std::optional<std::string> FullScreenAdHelper::FindUnitToShow(const AdCallerInfo& caller) const {
  // An external unit is returned without asking IsAdReady, which knows just this helper's own
  // unit.
  if (auto external = AdManagerExternalNetworksAdapter::TryShowAd(_type)) return external;
  if (IsAdReady()) return _adUnitId;
  Guard([&] {
    AnalyticsManager::SendEvent("ad_start_failed",
                                {{"ad_name", _adName}, {"trigger_id", caller.triggerId}, {"custom", caller.custom}});
  });
  return std::nullopt;
}

void FullScreenAdHelper::Show(const std::string& adUnitId, const AdCallerInfo& caller, OnComplete answer) {
  _lastAdCallerInfo = caller;
  _lastAdGuid = NewGuid();
  // Reads the caller and the guid, so both are set first.
  Guard([this] { SendShowEvent(AnalyticsEventTypes::AdStarted); });
  // Stored before the ad is put on screen, because the events that follow find the callback here.
  _currentOnCompleteAction = std::move(answer);
  AdManager::ResetInterstitialInterval();
  if (!AppHarbrManager::IsAppHarbrEnable()) return AdMediation().Show(_format, adUnitId);
  // False is answered on the spot. Otherwise the callback, and the input block that it lifts,
  // would be left waiting.
  if (!AppHarbrManager::ShowOrReload(_format, adUnitId)) Answer(AdShowResult::Failed);
}

void FullScreenAdHelper::CompleteAd() {
  Guard([this] {
    // Sent before Answer: the callback may request another ad, and Show would then overwrite the
    // caller and guid reported here.
    SendShowEvent("ad_show");
    if (_adInfo) AdAnalytics::TrackAdRevenue(static_cast<float>(_adInfo->revenue));
    TrackImpression();
  });
  Answer(AdShowResult::Success);
}

void FullScreenAdHelper::OnAdFailedToDisplay(const std::string&, const AdError&) {
  Answer(AdShowResult::Failed);
  RequestLoad();
}

// The member is emptied before the callback runs. A callback that starts a new ad can therefore
// store its own answer, and a later event for the old ad finds nothing to call.
void FullScreenAdHelper::Answer(AdShowResult result) { Call(std::exchange(_currentOnCompleteAction, {}), result); }

void FullScreenAdHelper::SendShowEvent(std::string_view eventName) const {
  Parameters parameters = AdAnalytics::GetAdShowParameters(_adInfo);
  parameters.Add("ad_name", _adName);
  parameters.Add("trigger_id", _lastAdCallerInfo.triggerId);
  // The same guid goes out with the start event and with "ad_show", which ties the two together.
  parameters.Add("ad_guid", _lastAdGuid);
  parameters.Add("custom", _lastAdCallerInfo.custom);
  AnalyticsManager::SendEvent(eventName, std::move(parameters));
}

}  // namespace lark::services
