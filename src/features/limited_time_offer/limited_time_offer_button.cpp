/*
 * Puts the offer's button in the menu and ties its visibility to the offer's state. Add assembles
 * the button, its countdown and its badge; OnCreate then either hides it or hooks up the tap and
 * the closing of screens.
 */
#include "features/limited_time_offer/limited_time_offer_button.h"

#include "features/league/screens/timer.h"
#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"

namespace lark::features {

void LimitedTimeOfferButton::Add(UiParent parent) {
  auto& button = kit::SideButton(parent, "LimitedTimeOffer", "offers/card_fan", kit::Tone::Orange, "0s", {});
  kit::Holder(button.GetLabel()).Add<Timer>(Timer::TimerType::LimitedTimeOffer, button.GetLabel());
  kit::Badge(button.Face(), "!", kit::Tone::Red);
  button.GetNode().Add<LimitedTimeOfferButton>();
}

void LimitedTimeOfferButton::OnCreate() {
  // A button hidden here gets no listener or subscription, so nothing in this class brings it
  // back.
  if (!LimitedTimeOfferHelper::IsActive()) return GetNode().SetActive(false);
  GetNode().Get<kit::ButtonView>().AddListener(this, [this] { OnButtonClicked(); });
  ScreenManager::OnScreenClosed().Subscribe(this, &LimitedTimeOfferButton::OnScreenHidden);
}

void LimitedTimeOfferButton::OnButtonClicked() {
  // The offer can run out while the menu is open, so the state is asked again at the tap.
  if (!LimitedTimeOfferHelper::IsActive()) return;
  ScreenManager::ShowScreen(ScreenType::LimitedTimeOfferScreen, LimitedTimeOfferScreenParameters(), {}, "menu");
}

void LimitedTimeOfferButton::OnScreenHidden(ScreenType type) {
  if (type != ScreenType::LimitedTimeOfferScreen || !LimitedTimeOfferHelper::AreAllBundlesPurchased()) return;
  Delay(this, hideDelayAfterEventEnd, [this] { GetNode().SetActive(false); });
}

}  // namespace lark::features
