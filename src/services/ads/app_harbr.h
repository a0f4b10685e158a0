// The glue to the ad-quality SDK, which vets the loaded ads and blocks bad ones. All of it is off unless
// "AppHarbrEnabled" is true.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "platform/ads.h"

namespace lark::services {

class AppHarbrManager {
 public:
  static bool IsAppHarbrEnable();

  // Calls back once, and soon: unvetted ads are better than none, so also when the SDK fails or stays silent.
  static void InitializeOrInvoke(const Action& onInitializeCompleted);

  // Both full-screen units.
  static void WatchAds();
  static void Watch(platform::AdFormat format, const std::string& adUnitId);
  static void Load(platform::AdFormat format, const std::string& adUnitId);
  // False, with another ad on its way, when the unit's ad is blocked or missing.
  static bool ShowOrReload(platform::AdFormat format, const std::string& adUnitId);

  static void LaunchIntegrationDashboard();
};

}  // namespace lark::services
