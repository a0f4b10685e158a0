// The two pages on which the subscription is sold, the monthly one and the one for life, with the arrows and the
// swipe that turn them. The pop-up and the shop's card both wear them, and each wires them to its own rules.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/views.h"

namespace lark::inline framework {
class UISwipeDetector;
}

namespace lark::services {

enum class IAPItemType;

class SubscriptionPages final : public UiComponent {
 public:
  static constexpr float kHeight = 1120;

  // Named "Monthly", "Lifetime", "Left" and "Right".
  static SubscriptionPages& Add(UiParent parent, float width);

  // The prices and the weekly rewards, which the store and the catalogue may have changed.
  void Refresh();
  // Turns to the page; nothing happens when it is already turning there.
  void ShowLeft();
  void ShowRight();
  // Without motion, as when the card is shown again.
  void JumpLeft();

  kit::ButtonView *monthly = nullptr, *lifetime = nullptr, *left = nullptr, *right = nullptr;
  UISwipeDetector* swipes = nullptr;

 private:
  void SlideTo(bool left);

  RectTransform* _track = nullptr;
  RewardRowView *_monthlyRewards = nullptr, *_lifetimeRewards = nullptr;
  float _pageStep = 0;
  bool _isLeft = true;
  Tween _sliding;
};

}  // namespace lark::services
