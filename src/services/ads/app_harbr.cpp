/*
 * Puts an ad-quality check in front of mediation's loads and shows. The start waits for the SDK's
 * answer or a time-out, and a successful start subscribes to its incidents. From then on a blocked
 * ad can be replaced through Load, and ShowOrReload asks both SDKs before it shows anything.
 */
#include "services/ads/app_harbr.h"

#include "engine/core/enum_names.h"
#include "engine/tween/tween.h"
#include "framework/config/config_keys.h"
#include "framework/logging/log.h"
#include "services/ads/ad_settings.h"

namespace lark::services {
namespace {

using platform::AdFormat;
using platform::AdMediation;
using platform::AdQuality;

constexpr float kStartTimeoutSeconds = 3;

void OnAdBlocked(const platform::AdIncident& incident) {
  // The replacement is for the format's configured unit, not for the unit id in the incident.
  if (incident.shouldLoadNewAd) AppHarbrManager::Load(incident.format, AdUnitId(incident.format));
}

void OnAdAnalyzed(const platform::AdIncident& incident) {
  Log::Info("Ad analyzed: {} {} {}", incident.adUnitId, EnumName(incident.format), incident.analysisResult);
}

void OnInitializationComplete(const std::string& error) {
  // An error text means failure, and then no incident handlers are subscribed.
  if (!error.empty()) return Log::Info("AppHarbr Initialization Failed with Error: {}", error);
  Log::Info("AppHarbr Initialization complete successfully!");
  AdQuality().OnAdBlocked().Subscribe(&OnAdBlocked);
  AdQuality().OnAdAnalyzed().Subscribe(&OnAdAnalyzed);
}

}  // namespace

bool AppHarbrManager::IsAppHarbrEnable() { return ConfigSystem::GetBool(ConfigKeys::AppHarbrEnabled); }

void AppHarbrManager::InitializeOrInvoke(const Action& onInitializeCompleted) {
  if (!IsAppHarbrEnable()) return onInitializeCompleted();
  // The SDK's answer completes this delay instead of calling back itself, so the timer and the
  // answer share one callback. An answer after one second goes on then; silence goes on after
  // three.
  const Tween timeout = DelayUnscaled(Owner::App(), kStartTimeoutSeconds, onInitializeCompleted).Lasting();
  AdQuality().Initialize({.androidApiKey = AdSetting("AdQualityAndroidApiKey"),
                          .iosApiKey = AdSetting("AdQualityIosApiKey"),
                          .interstitialUnits = {AdUnitId(AdFormat::Interstitial)},
                          .rewardedUnits = {AdUnitId(AdFormat::Rewarded)}},
                         [timeout](const std::string& error) {
                           OnInitializationComplete(error);
                           timeout.Complete();
                         });
}

void AppHarbrManager::WatchAds() {
  for (const AdFormat format : {AdFormat::Rewarded, AdFormat::Interstitial}) Watch(format, AdUnitId(format));
}

void AppHarbrManager::Watch(AdFormat format, const std::string& adUnitId) {
  if (IsAppHarbrEnable()) AdQuality().Watch(format, adUnitId);
}

void AppHarbrManager::Load(AdFormat format, const std::string& adUnitId) {
  if (!IsAppHarbrEnable()) return;
  // An interstitial unit is put under watch anew before each load made here.
  if (format == AdFormat::Interstitial) Watch(format, adUnitId);
  AdMediation().Load(format, adUnitId);
  if (format == AdFormat::Banner) Log::Info("Banner Created by AppHarbr");
}

bool AppHarbrManager::ShowOrReload(AdFormat format, const std::string& adUnitId) {
  // A blocked ad counts as missing even when mediation has it ready, and either case goes to Load.
  const bool canShow = !AdQuality().IsBlocked(format, adUnitId) && AdMediation().IsReady(format, adUnitId);
  canShow ? AdMediation().Show(format, adUnitId) : Load(format, adUnitId);
  return canShow;
}

void AppHarbrManager::LaunchIntegrationDashboard() {
  if (IsAppHarbrEnable()) AdQuality().LaunchIntegrationDashboard();
}

}  // namespace lark::services
