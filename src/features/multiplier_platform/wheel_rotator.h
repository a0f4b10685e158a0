// Turns the platform's wheel about its upright axis. The player spins it with a finger on the menu picture that shows
// it, and it springs back to where it rested when let go; the wheel's own sequences turn it to a stage, smoothly in a
// chosen direction or at once. Angles are degrees; labels are stages counted from 0 in the events and from 1 in the
// operations that name them.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

namespace lark::features {

namespace wheel_math {
// In [0, 360).
float Norm360(float degrees);
// The signed shorter way from `from` to `to`, in [-180, 180].
float DeltaAngle(float from, float to);
// Never negative, for m >= 1.
int Mod(int a, int m);
// 0 for a vector too short to have a direction.
float Vector2ToDegrees(Vec2 v);
// One step of a critically damped spring, which carries its velocity from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
}  // namespace wheel_math

enum class DragResponseMode { Proportional = 0, ConstantSpeed = 1 };

class CircularRotator final : public Component {
 public:
  // ---- Tuning ----
  DragResponseMode responseMode = DragResponseMode::Proportional;
  float dragSensitivity = 1;
  float dragSmoothTime = 0.06f;
  float maxAngularSpeedDegPerSec = 1440;
  float returnSpeedDegPerSec = 360;
  float constantSpeedDegPerSec = 360;
  float directionDeadZoneDeg = 0.5f;
  int cellIndexOffset = 0;
  float snapDuration = 0.2f;
  float centerEnterThresholdDeg = 0.5f;
  float centerExitThresholdDeg = 1;
  bool invertDrag = true;
  Easing returnCurve = Ease::InOutSine;
  bool useFixedDuration = false;
  float fixedDuration = 0.5f;

  // ---- Set up by the wheel ----
  int cellCount = 0;
  bool cellsRelativeToStart = true;
  bool clockwise = true;
  bool snapToNearestOnRelease = false;
  float viewCenterAngleDeg = 90;
  // Whether a press at this screen point on the picture reaches the wheel itself; none accepts every press there.
  std::function<bool(Vec2 screenPoint)> hitTest;
  // Whether the wheel ignores the finger now.
  std::function<bool()> isInputBlocked;

  Event<> onDragStart, onDragEnd, onCenterTweenComplete;
  Event<int> onCellChanged, onCenterEnter, onCenterExit;

  // The picture that shows the wheel, whose rectangle takes the touches.
  void Initialize(Camera* renderCamera, RectTransform* rawImageRect);
  void SetCellCount(int count);

  float CurrentAngle() const { return _currentAngle; }
  float StartAngle() const { return _startAngleDegrees; }
  bool IsDragging() const { return _dragging; }
  bool IsReturning() const { return _returning; }
  bool IsCentering() const { return _center.has_value(); }
  // How far the finger has turned the wheel since it came down, whichever way.
  float DraggedDegrees() const { return _draggedDegrees; }

  int ComputePlacerAtViewCenter() const;
  int PlacerToLabelIndex(int placer) const;
  // The label read at the view centre now, from 0.
  int LabelAtViewCenter() const { return PlacerToLabelIndex(ComputePlacerAtViewCenter()); }
  float ComputeRotationForCell(int zeroBasedLabel) const;
  float DeltaToLabelCenterDeg(int zeroBasedLabel) const;
  void AutoCalibrateIndexOffsetUsingCurrentCenter(int oneBasedLabelAtCenterNow);
  // Also makes the present angle the one that a drag springs back to.
  void AdoptCurrentCenterAsReference(int oneBasedLabelAtCenter);
  void SetStartAngle(float degrees) { _startAngleDegrees = degrees; }

  void SetRotation(float degrees);
  void CenterOnCellSmooth(int zeroBasedLabel, float duration, const Easing& easing);
  void StartCenterTweenTo(float targetAngle, float duration, const Easing& easing);
  void CancelCenterTween(bool applyTarget);

  // To a stage, from 1: at once, or over `duration`. Clockwise and counter-clockwise go the whole way round in their
  // direction if need be; relative takes the shorter way.
  void CenterOnCellLabelClockwise(int oneBasedLabel);
  void CenterOnCellLabelCounterClockwise(int oneBasedLabel);
  void CenterOnCellLabelRelative(int oneBasedLabel);
  void CenterOnCellLabelSmoothClockwise(int oneBasedLabel, float duration, const Easing& easing);
  void CenterOnCellLabelSmoothCounterClockwise(int oneBasedLabel, float duration, const Easing& easing);
  void CenterOnCellLabelSmoothRelative(int oneBasedLabel, float duration, const Easing& easing);

  // Exposed for the tests, which play the finger by hand: a pointer angle around the wheel's centre.
  void Press(float pointerAngle);
  void Hold(float pointerAngle);
  void Release();

 private:
  struct CenterTween {
    float start = 0, delta = 0, target = 0, duration = 0, t = 0;
    Easing easing;
  };

  void OnCreate() override;
  void Update() override;
  void HandleInput();
  std::optional<float> PointerAngle(Vec2 screenPoint) const;
  bool PressLandsOnWheel(Vec2 screenPoint) const;
  void ApplyZ(float degrees);
  void MaybeFireCellChanged();
  void UpdateCenterLock();
  void ReturnToStart(float deltaTime);
  void StepCenterTween(float deltaTime);
  float Step() const { return 360.0f / static_cast<float>(cellCount); }
  float Dir() const { return clockwise ? -1.0f : 1.0f; }
  float S0() const;
  // The label now at the centre, and the one asked for, both from 0.
  std::pair<int, int> FromTo(int oneBasedLabel) const;

  bool _dragging = false, _returning = false, _returnInitDone = false, _heldByTouch = false;
  float _currentAngle = 0, _targetAngle = 0;
  float _dragStartObjAngle = 0, _prevPointerAngle = 0, _accumPointerDelta = 0, _smoothVel = 0;
  float _draggedDegrees = 0;
  int _lastDragSign = 1, _inputSign = 0;
  int _currentCellIndex = -1, _lockedCenterLabel = -1;
  float _returnElapsed = 0, _returnDuration = 0, _returnStartAngle = 0, _returnTargetAngle = 0;
  float _startAngleDegrees = 0;
  Camera* _renderCamera = nullptr;
  Ref<RectTransform> _rawImageRect;
  std::optional<CenterTween> _center;
};

enum class TransitionDirection { Clockwise = 0, Counterclockwise = 1, Shortest = 2 };

// Turns the rotator beside it to a stage and says when it has arrived.
class CircularRotatorAnimator final : public Component {
 public:
  explicit CircularRotatorAnimator(CircularRotator& rotator);

  float defaultDuration = 0.35f;
  Easing defaultEasing = Ease::InOutSine;
  // Both with the stage, from 1, kept within the wheel.
  Event<int> onAnimationStarted, onAnimationCompleted;

  void AnimateToLabel(int oneBasedLabel, std::optional<float> duration, std::optional<Easing> easing,
                      TransitionDirection direction);
  void SnapToLabel(int oneBasedLabel, TransitionDirection direction);
  void CancelAnimation(bool applyTarget);
  int ClampLabel(int oneBased) const;
  float ResolveDuration(std::optional<float> duration) const;

 private:
  void HandleRotatorTweenComplete();

  Ref<CircularRotator> _rotator;
  int _pendingTargetLabel = -1;
};

}  // namespace lark::features
