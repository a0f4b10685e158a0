// Lets further ad networks stand in front of the mediation SDK. Each Try... walks the enabled networks that have a
// function for the ad type, in the order BidFloor, Amazon, Default, until one answers true. So far only the helpers
// fill slots, for Default. Nothing is tried before this module's start-up item, which follows the ad manager's, is
// done.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "services/ads/ad_settings.h"

namespace lark::services {

enum class Network { Amazon = 0, BidFloor = 1, Default = 2 };

class AdManagerExternalNetworksAdapter {
 public:
  // What one network does for one ad type. Each may be absent.
  struct Functions {
    std::function<bool()> load;
    std::function<std::optional<std::string>()> show;  // answers the ad unit to show
    std::function<bool(const std::string& adUnitId, const platform::AdError&)> loadFail;
  };

  // Start-up hook, and the initializer's item that it adds.
  static void AddSelf();
  static void Initialize(Action done);

  static void RegisterExternalNetwork(Network network, Action start);
  static Functions& FunctionsOf(AdType adType, Network network);

  static void LoadEveryType();
  // Begins a new load request. With no-ads, only rewarded ads are loaded.
  static bool TryLoadAd(AdType adType);
  static std::optional<std::string> TryShowAd(AdType adType);
  static bool TryLoadOnLoadFailed(AdType adType, const std::string& adUnitId, const platform::AdError& error);
};

}  // namespace lark::services
