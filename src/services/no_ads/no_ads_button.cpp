/*
 * Puts the no-ads button in the menu and switches it with the player's state. On start it either
 * hides itself or subscribes to purchase, screen and scene events; from then on a purchase hides
 * it, and blocker screens only make it unusable while it stays visible.
 */
#include "services/no_ads/no_ads_button.h"

#include <algorithm>

#include "framework/config/config_keys.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/special_offers/special_offer_screen.h"

namespace lark::services {
namespace {

constexpr const char* kSource = "no_ad_button";

bool IsBlocker(ScreenType type) { return std::ranges::count(NoAdsButton::kButtonBlockerScreens, type) > 0; }

}  // namespace

void NoAdsButton::Add(UiParent parent) {
  auto& view = kit::SideButton(parent, "NoAds", "icons/no_ads", kit::Tone::Purple, "No Ads", {});
  view.GetNode().Add<NoAdsButton>(view);
}

void NoAdsButton::OnStart() {
  // Returning here comes before any subscription, so a button hidden at the start reacts to no
  // later event.
  if (AdManagerAdapter::IsNoAd() || !ConfigSystem::GetBool(ConfigKeys::NoAdsStructureEnabled)) return NoAdsSuccess();
  _button.AddListener(Bind(&NoAdsButton::ShowNoAdsSpecialOffer));
  AdManagerAdapter::OnNoAdSuccess().Subscribe(this, &NoAdsButton::NoAdsSuccess);
  ScreenManager::OnScreenOpened().Subscribe(this, &NoAdsButton::OnScreenOpened);
  ScreenManager::OnScreenClosed().Subscribe(this, &NoAdsButton::OnScreenClosed);
  // A blocker still open as the scene unloads would otherwise leave the button unusable.
  SceneHandler::OnSceneUnload().Subscribe(this, [this](SceneType) { _button.SetInteractable(true); });
}

void NoAdsButton::ShowNoAdsSpecialOffer() {
  // Subscriptions take precedence; the offer opens only when they are off.
  if (ConfigSystem::GetBool(ConfigKeys::SubscriptionEnabled)) {
    return ScreenManager::ShowScreen(ScreenType::SubscriptionScreen);
  }
  ScreenManager::ShowScreen(ScreenType::SpecialOffer1, SpecialOfferScreenParameters({}, kSource));
}

void NoAdsButton::NoAdsSuccess() { GetNode().SetActive(false); }

void NoAdsButton::OnScreenOpened(ScreenType type) {
  if (IsBlocker(type)) _button.SetInteractable(false);
}

void NoAdsButton::OnScreenClosed(ScreenType type) {
  if (IsBlocker(type)) _button.SetInteractable(true);
}

}  // namespace lark::services
