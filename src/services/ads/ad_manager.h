// Starts the ad SDKs and, once the mediation SDK is ready, makes the three helpers that serve the ads and registers
// them with AdManagerAdapter, which is all that the rest of the game uses. It also follows no-ads being bought and
// lost, and keeps the time since the last full-screen ad.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "services/ads/ad_settings.h"

namespace lark::services {

class BannerAdHelper;

class AdManager {
 public:
  // Start-up hook, and the initializer's item that it adds. A silent SDK holds that up for a few seconds at most; one
  // that comes late still serves.
  static void AddSelf();
  static void Initialize(Action done);

  // Game time since the last full-screen ad began, or since Initialize.
  static float GetCurrentAdInterval();
  static void ResetInterstitialInterval();

  static void LoadInterstitial(const std::string& adUnitId);
  // A new load request of that type begins.
  static void OnLoadTrigger(AdType adType);

  // Null until the SDK is ready.
  static BannerAdHelper* GetBannerAdHelper();
};

}  // namespace lark::services
