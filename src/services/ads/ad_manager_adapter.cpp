/*
 * Passes ad requests to whatever handlers are registered, so callers need not know the ad layer.
 * Handlers and readiness tests are kept per request type in one shared State, and looking a type
 * up creates an empty entry, which counts as not registered.
 */
#include "services/ads/ad_manager_adapter.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/ui/canvas.h"
#include "framework/inventory/inventory_helper.h"
#include "platform/ads.h"

namespace lark::services {
namespace {

struct State {
  std::map<ShowAdRequestType, Event<const AdCallerInfo&, const AdManagerAdapter::OnComplete&>> requests;
  std::map<ShowAdRequestType, std::function<bool()>> readyTests;
  Event<> onNoAdSuccess;
};

}  // namespace

void AdManagerAdapter::ShowRewardedAd(const AdCallerInfo& caller, const OnComplete& onComplete) {
  TriggerEvent(ShowAdRequestType::Rewarded, caller, onComplete);
}

void AdManagerAdapter::ShowInterstitialAd(const AdCallerInfo& caller, const OnComplete& onComplete) {
  TriggerEvent(ShowAdRequestType::Interstitial, caller, onComplete);
}

void AdManagerAdapter::TriggerEvent(ShowAdRequestType type, const AdCallerInfo& caller, const OnComplete& onComplete) {
  const auto& request = RunState<State>().requests[type];
  if (request.HasSubscribers()) {
    request.Raise(caller, onComplete);
  } else {
    // With nobody to serve the ad the caller still gets an answer, so a flow that waits for it
    // goes on.
    Call(onComplete, AdShowResult::Success);
  }
}

bool AdManagerAdapter::IsAdReady(ShowAdRequestType type) {
  const auto& isReady = RunState<State>().readyTests[type];
  // No test means not ready, even when TriggerEvent, having no handler, would answer Success.
  return isReady && isReady();
}

bool AdManagerAdapter::IsNoAd() { return InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0; }

Event<>& AdManagerAdapter::OnNoAdSuccess() { return RunState<State>().onNoAdSuccess; }

float AdManagerAdapter::GetBannerAdOffset() {
  if (IsNoAd()) return 0;
  const platform::AdScreen screen = platform::AdMediation().Screen();
  // Converts pixels to canvas units: a 150-pixel banner over a 60-pixel safe area, at 3 pixels per
  // unit, takes 70 units.
  return (screen.BannerPixels() + screen.safeAreaBottom) / Canvas::PixelsPerUnit();
}

void AdManagerAdapter::Register(Owner owner, ShowAdRequestType type, ShowHandler handler) {
  RunState<State>().requests[type].Subscribe(std::move(owner), std::move(handler));
}

void AdManagerAdapter::Unregister(const Owner& owner, ShowAdRequestType type) {
  RunState<State>().requests[type].UnsubscribeAll(owner);
}

void AdManagerAdapter::RegisterAdReadyEvent(ShowAdRequestType type, std::function<bool()> isReady) {
  RunState<State>().readyTests[type] = std::move(isReady);
}

}  // namespace lark::services
