// The menu's side button that sells no-ads: it opens the subscription when subscriptions are on, else the no-ads
// offer. It is gone for good once the player has no-ads, and rests while an offer, or a screen over it, is open.
#pragma once

#include <array>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "framework/screens/screen_type.h"
#include "kit/views.h"

namespace lark::services {

class NoAdsButton final : public Component {
 public:
  // The screens that rest the button while one of them is open.
  static constexpr std::array kButtonBlockerScreens{ScreenType::SpecialOffer1, ScreenType::SubscriptionScreen,
                                                    ScreenType::WinStreakEventScreen,
                                                    ScreenType::WinStreakEventScreenNight, ScreenType::OnlyNoAdsScreen};

  // Named "NoAds".
  static void Add(UiParent parent);

  explicit NoAdsButton(kit::ButtonView& button) : _button(button) {}

 private:
  void OnStart() override;
  void ShowNoAdsSpecialOffer();
  void NoAdsSuccess();
  void OnScreenOpened(ScreenType type);
  void OnScreenClosed(ScreenType type);

  kit::ButtonView& _button;
};

}  // namespace lark::services
