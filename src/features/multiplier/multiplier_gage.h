// The dial that shows the total reward multiplier, in the menu and on the level-won screen.
#pragma once

#include "engine/tween/tween.h"
#include "framework/rewards/reward_target.h"
#include "kit/views.h"

namespace lark::features {

class MultiplierGageVisual final : public UiComponent {
 public:
  static MultiplierGageVisual& Create(UiParent parent, const Place& place = {});
  // Degrees anticlockwise from straight up: x0 lies flat on the left and x24 on the right.
  static float GetGateTargetRotation(float multiplier);

  void UpdateVisuals(float targetMultiplier, bool shouldPlayAnimation);
  // Off, the dial turns grey.
  void SetGageVisual(bool enabled);

 private:
  void OnAttached() override;
  void OnEnable() override;
  void SetAngle(float degrees);

  Image* _dial = nullptr;
  Node* _needle = nullptr;
  Text* _text = nullptr;
  float _angle = 0;
  Tween _swing;
};

// A place for x2 flights to land, which bumps when one has. One on the x2 button takes them while x2 runs, any other
// while it does not.
class MultiplierTarget final : public RewardTarget {
 public:
  MultiplierTarget(RewardTargetType type, RectTransform& landing, bool isButton);

  RectTransform* GetTargetRect(InventoryItemType itemType) const override;
  void OnSingleComplete(InventoryItemType) override {}
  void OnSequenceComplete(InventoryItemType) override;

 private:
  bool _isButton;
};

// The menu's gauge. It shows the total divided by every factor that has yet to arrive (see
// MultiplierManager::OnDivide).
class MultiplierController final : public Component {
 public:
  static MultiplierController& Create(UiParent parent, bool animationsEnabled = true);

  MultiplierController(MultiplierGageVisual& visual, bool animationsEnabled)
      : _visual(visual), _animationsEnabled(animationsEnabled) {}

 private:
  void OnCreate() override;
  void UpdateVisuals();
  void ScaleDivider(float factor);
  void TrackMultiplierAmount(int secondsLeft);

  MultiplierGageVisual& _visual;
  bool _animationsEnabled;
  float _multiplierDivider = 1;
  bool _isEventEnded = false;
};

// For whatever flies to the gauge, once it is there: the gauge's own reaction and a vibration. There may be no gauge.
void LandOnGage();

}  // namespace lark::features
