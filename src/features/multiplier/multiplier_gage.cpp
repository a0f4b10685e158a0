/*
 * Draws the reward dial, swings its needle and lets flying rewards land on it.
 * MultiplierController works out the number to show, the manager's total over a divider, and
 * passes it to MultiplierGageVisual when the manager's events scale the divider and when x2 starts
 * or ends. MultiplierTarget tells flights where to land, and LandOnGage plays the reaction for
 * tokens that have already arrived.
 */
#include "features/multiplier/multiplier_gage.h"

#include "features/multiplier/multiplier_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr Vec2 kGageSize{280, 222};
constexpr Vec2 kDialSize{280, 168};
constexpr float kHubY = 84;
constexpr float kLargestMultiplier = 24;
constexpr float kSwingSeconds = 1;

}  // namespace

MultiplierGageVisual& MultiplierGageVisual::Create(UiParent parent, const Place& place) {
  return AddRect(parent, "Gage", kit::Sized(place, kGageSize)).GetNode().Add<MultiplierGageVisual>();
}

float MultiplierGageVisual::GetGateTargetRotation(float multiplier) {
  // Spreads a half turn over 24: x1 gives 90 - 7.5 = 82.5, x12 stands upright at 0, and x24 gives
  // -90. Nothing clamps a larger factor, which turns the needle past the right end.
  return 90 - multiplier * 180 / kLargestMultiplier;
}

void MultiplierGageVisual::OnAttached() {
  UiComponent::OnAttached();
  _dial = &AddImage(*this, "multiplier/dial", {.anchor = Anchor::Top, .size = kDialSize});
  _text = &kit::Pill(*this, FactorText(1), kit::Tone::Purple, {.anchor = Anchor::Bottom, .size = {180, 72}});
  // The pivot lies 18% up the needle, about 22 of its 124 units, so it turns about the hub and not
  // about its middle.
  const Place hub{.anchor = Anchor::Bottom, .at = {0, kHubY}, .size = {44, 124}, .pivot = Vec2(0.5f, 0.18f)};
  _needle = &AddImage(*this, "multiplier/needle", hub).GetNode();
  SetAngle(GetGateTargetRotation(1));
}

void MultiplierGageVisual::OnEnable() {
  const float total = MultiplierManager::CurrentTotalMultiplier();
  if (total >= kSmallestMultiplier) UpdateVisuals(total, false);
}

void MultiplierGageVisual::UpdateVisuals(float targetMultiplier, bool shouldPlayAnimation) {
  _text->SetText(FactorText(targetMultiplier));
  const float target = GetGateTargetRotation(targetMultiplier);
  // A swing still running would go on writing its own angles over the new one. The next swing
  // starts from _angle, so an interrupted needle does not jump.
  _swing.Kill();
  if (!shouldPlayAnimation) return SetAngle(target);
  _swing = Tween(this).Value(_angle, target, kSwingSeconds, [this](float angle) { SetAngle(angle); });
  _swing.Ease(Ease::OutElastic);
}

void MultiplierGageVisual::SetGageVisual(bool enabled) { _dial->SetGrey(!enabled); }

void MultiplierGageVisual::SetAngle(float degrees) {
  _angle = degrees;
  _needle->SetLocalEuler({0, 0, degrees});
}

MultiplierTarget::MultiplierTarget(RewardTargetType type, RectTransform& landing, bool isButton)
    : RewardTarget(type, {{.itemType = InventoryItemType::X2Multiplier, .targetRect = landing}}), _isButton(isButton) {}

RectTransform* MultiplierTarget::GetTargetRect(InventoryItemType itemType) const {
  const bool takesIt = itemType == InventoryItemType::X2Multiplier && MultiplierManager::IsX2Active() == _isButton;
  return takesIt ? GetFirstTargetRect() : nullptr;
}

void MultiplierTarget::OnSequenceComplete(InventoryItemType) { kit::Bump(GetFirstTargetRect()); }

MultiplierController& MultiplierController::Create(UiParent parent, bool animationsEnabled) {
  Node& node = AddRect(parent, "MultiplierGage", {.size = kGageSize}).GetNode();
  auto& visual = MultiplierGageVisual::Create(node);
  node.Add<MultiplierTarget>(RewardTargetType::MultiplierGage, visual.GetRect(), false);
  return node.Add<MultiplierController>(visual, animationsEnabled);
}

void MultiplierController::OnCreate() {
  // A closed gauge switches itself off before it subscribes to anything.
  if (!MultiplierManager::IsMultiplierGageOpen(false)) return GetNode().SetActive(false);
  InventoryHelper::RegisterTracker(this, InventoryItemType::X2Multiplier,
                                   [this](int secondsLeft) { TrackMultiplierAmount(secondsLeft); });
  _isEventEnded = !MultiplierManager::IsX2Active();
  if (_animationsEnabled) {
    MultiplierManager::OnDivide().Subscribe(this, [this](float factor) { ScaleDivider(1 / factor); });
    MultiplierManager::OnDividerMultiplyRequested().Subscribe(this, &MultiplierController::ScaleDivider);
    // A divider equal to the total makes the dial start at x1. With a total of 6, an OnDivide of 2
    // brings the divider to 3 and the dial to x2, and one of 3 then shows the full x6. Without
    // animations the divider stays 1, and the dial shows the total itself.
    _multiplierDivider = MultiplierManager::RefreshTotalMultiplier();
  }
  UpdateVisuals();
}

void MultiplierController::UpdateVisuals() {
  _visual.UpdateVisuals(MultiplierManager::RefreshTotalMultiplier() / _multiplierDivider, _animationsEnabled);
}

void MultiplierController::ScaleDivider(float factor) {
  _multiplierDivider *= factor;
  UpdateVisuals();
}

// Only the start and the end of x2 change the total.
void MultiplierController::TrackMultiplierAmount(int secondsLeft) {
  // From the ended state, 60 seconds left gets through and clears the flag, 59 is skipped, and 0
  // gets through and sets it again.
  if (secondsLeft != 0 && !_isEventEnded) return;
  _isEventEnded = secondsLeft == 0;
  UpdateVisuals();
}

void LandOnGage() {
  if (RewardTarget* gage = RewardTargetHelper::TryGetTarget(RewardTargetType::MultiplierGage).target) {
    gage->OnSequenceComplete(InventoryItemType::X2Multiplier);
  }
  // Outside the test above, so the vibration comes with or without a gauge.
  HapticManager::Play(HapticType::Medium_Intensity);
}

}  // namespace lark::features
