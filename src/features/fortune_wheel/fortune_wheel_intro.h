// How the player comes to the wheel of luck: an introduction shown once in the menu flow, whose closing flies the
// wheel to its button on the menu, and that button, which opens the wheel and shows how many tickets are waiting.
#pragma once

#include "engine/ui/rect_transform.h"
#include "features/hub/feature_flow_item.h"
#include "features/hub/feature_saga_button.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

// Shows the introduction when it is due.
class FortuneWheelFlowItem final : public BaseKivoFeatureFlowItem {
 public:
  FortuneWheelFlowItem() : BaseKivoFeatureFlowItem(KivoFeature::FortuneWheel) {}

 private:
  void ProcessFeatureFlow(Action onComplete) override;
};

// Completes once the wheel has flown to its button, or at once when the menu shows none.
class FortuneWheelIntroScreen final : public OnCompleteScreen {
 public:
  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;

  RectTransform* _icon = nullptr;
};

// The menu's wheel button. It looks switched off until the introduction has been seen.
class FortuneWheelButton final : public BaseKivoFeatureSagaButton {
 public:
  static constexpr float kIdleDelay = 0.33f;

  static FortuneWheelButton& Create(UiParent parent);

  FortuneWheelButton() : BaseKivoFeatureSagaButton(KivoFeature::FortuneWheel) {}

  Task PlayAppearAnimation() override { co_return; }
  void PlayIdleAnimation();
  void PlayDisabledAnim();
  void PlayCollectAnim();
  void SetTutorialHandNotification(bool state);

 private:
  void OnAttached() override;
  void AddStates(Node& visuals, Node& ticket);
  void OnCreate() override;
  void OnEnable() override;
  void OnClick() override;
  void OnInventorySpend(int tickets);

  Animator *_animator = nullptr, *_ticketAnimator = nullptr;
  kit::ButtonView* _button = nullptr;
  kit::BadgeView* _count = nullptr;
};

// Flies a copy of `icon` to the wheel button, then calls `onComplete`; without a button it calls it at once.
void PlaySagaItemFlyAnimation(RectTransform& icon, Action onComplete);

}  // namespace lark::features
