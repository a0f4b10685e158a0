/*
 * Routes load, show and load-failure calls for an ad type to function slots that are kept by ad
 * type and network in the run's state. Helpers fill slots through the reference that FunctionsOf
 * hands out, and the Try... methods read the same slots through Walk. Initialize starts the
 * registered networks that are enabled, reports itself done, and then asks for a first load of the
 * ad types.
 */
#include "services/ads/external_networks_adapter.h"

#include "engine/core/enum_names.h"
#include "framework/config/config_keys.h"
#include "framework/startup/initializer.h"
#include "services/ads/ad_manager.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::services {
namespace {

using Self = AdManagerExternalNetworksAdapter;

constexpr InitializableType kType = InitializableType::AdManagerExternalNetworksAdapter;
constexpr Network kExternalNetworksLoadOrder[] = {Network::BidFloor, Network::Amazon, Network::Default};

struct State {
  std::map<Network, Action> initFunc;
  std::map<std::pair<AdType, Network>, Self::Functions> functions;
};

bool IsEnabled(Network network) {
  if (network == Network::Default) return true;
  return ConfigSystem::GetBool(network == Network::Amazon ? ConfigKeys::AmazonAdsEnabled : ConfigKeys::BidFloorEnabled);
}

// The first answer of the chain that counts as true.
template <class Result, class... Args>
Result Walk(AdType adType, std::function<Result(const Args&...)> Self::Functions::* slot, const Args&... args) {
  if (!Initializer::IsInitCompleted(kType)) return {};
  for (const Network network : kExternalNetworksLoadOrder) {
    const auto& function = Self::FunctionsOf(adType, network).*slot;
    if (!function || !IsEnabled(network)) continue;
    // Tested as a bool, so an optional counts as an answer as soon as it holds a string.
    if (Result result = function(args...)) return result;
  }
  return {};
}

}  // namespace

void AdManagerExternalNetworksAdapter::AddSelf() {
  Initializer::AddToInitializables(
      {kType, InitializationMode::UnHoldLoadingScreen, {InitializableType::InAppAdvertisement}, &Initialize});
}

void AdManagerExternalNetworksAdapter::Initialize(Action done) {
  for (const auto& [network, start] : RunState<State>().initFunc) {
    // A start registered for Default is not called here.
    if (network != Network::Default && IsEnabled(network)) Call(start);
  }
  // TryLoadAd refuses until this item counts as completed, so the loads are asked for after done,
  // not before.
  done();
  LoadEveryType();
}

void AdManagerExternalNetworksAdapter::RegisterExternalNetwork(Network network, Action start) {
  RunState<State>().initFunc[network] = std::move(start);
}

Self::Functions& AdManagerExternalNetworksAdapter::FunctionsOf(AdType adType, Network network) {
  // The index operator adds an empty entry for a new pair, which Walk passes over until it is
  // filled. References into a map stay valid while other entries are added.
  return RunState<State>().functions[{adType, network}];
}

void AdManagerExternalNetworksAdapter::LoadEveryType() {
  for (const AdType adType : EnumValues<AdType>()) TryLoadAd(adType);
}

bool AdManagerExternalNetworksAdapter::TryLoadAd(AdType adType) {
  if (!Initializer::IsInitCompleted(kType)) return false;
  if (adType != AdType::Rewarded && AdManagerAdapter::IsNoAd()) return false;
  AdManager::OnLoadTrigger(adType);
  return Walk(adType, &Functions::load);
}

std::optional<std::string> AdManagerExternalNetworksAdapter::TryShowAd(AdType adType) {
  return Walk(adType, &Functions::show);
}

bool AdManagerExternalNetworksAdapter::TryLoadOnLoadFailed(AdType adType, const std::string& adUnitId,
                                                           const platform::AdError& error) {
  // Goes straight to Walk, so a retry passes neither the no-ads check nor OnLoadTrigger.
  return Walk(adType, &Functions::loadFail, adUnitId, error);
}

}  // namespace lark::services
