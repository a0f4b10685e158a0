/*
 * Turns the wheel about its vertical axis and works out which stage stands at the view centre.
 * Each frame takes the finger's input first, then moves the wheel by a running turn to a stage, by
 * the drag or by the spring-back. Turns and drags pass their new angle through the same check,
 * which raises the cell and centre events. The animator sits on top: it remembers the label it
 * asked for and reports it when the rotator says that the turn has ended. Without a cell count,
 * requests to turn to a stage do nothing.
 */
#include "features/multiplier_platform/wheel_rotator.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"

namespace lark::features {

namespace wheel_math {

// fmod keeps the sign of its input, so -30 stays -30 there and becomes 330 here.
float Norm360(float degrees) {
  const float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// The signed shorter way between two angles: 350 to 10 gives 20, and 10 to 350 gives -20. An exact
// half turn comes out as +180.
float DeltaAngle(float from, float to) {
  float r = (to - from) - std::floor((to - from) / 360.0f) * 360.0f;
  r = std::clamp(r, 0.0f, 360.0f);
  return r > 180 ? r - 360 : r;
}

// C++ keeps the sign in a remainder, so the second step is what makes -1 of ten cells into 9. The
// divisor must be positive.
int Mod(int a, int m) { return ((a % m) + m) % m; }

float Vector2ToDegrees(Vec2 v) {
  // A point on the centre itself has no direction and counts as 0.
  if (v.x * v.x + v.y * v.y < 0.00000001f) return 0;
  return std::fmod(std::atan2(v.y, v.x) * 57.29578f + 360.0f, 360.0f);
}

// A damped spring without swing. The caller must keep the velocity between frames, as it carries
// the motion on. Limiting the distance to maxSpeed * smoothTime is what bounds the speed.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  const float aim = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = aim + (change + temp) * decay;
  // Never past the target.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = (result - target) / deltaTime;
  }
  return result;
}

}  // namespace wheel_math

using wheel_math::DeltaAngle;
using wheel_math::Mod;
using wheel_math::Norm360;

void CircularRotator::OnCreate() { _currentAngle = _targetAngle = Norm360(GetNode().LocalEuler().y); }

void CircularRotator::Initialize(Camera* renderCamera, RectTransform* rawImageRect) {
  _renderCamera = renderCamera;
  _rawImageRect = rawImageRect;
  _currentAngle = _targetAngle = Norm360(_currentAngle);
}

void CircularRotator::SetCellCount(int count) {
  cellCount = std::max(count, 0);
  // Forgetting the current cell makes the next check raise onCellChanged even if the same label is
  // still at the centre, so listeners hear about the new count. With fewer than two cells nothing
  // is raised.
  _currentCellIndex = -1;
  MaybeFireCellChanged();
}

float CircularRotator::S0() const { return cellsRelativeToStart ? Norm360(_startAngleDegrees) : 0; }

// Measures how far the view centre lies from the first cell, in steps, and rounds to the nearest
// whole one. Just before a full turn that can reach the count itself, which Mod returns to 0: at
// 350 degrees with a step of 36, the value 10 becomes 0.
int CircularRotator::ComputePlacerAtViewCenter() const {
  if (cellCount <= 0) return 0;
  const int k =
      static_cast<int>(std::floor(Norm360(Dir() * (viewCenterAngleDeg - (S0() + _currentAngle))) / Step() + 0.5f));
  return Mod(k, cellCount);
}

// A placer index counts places on the ring, a label index counts stages, and the offset links
// them. With ten cells and an offset of 3, place 1 holds label 8, and ComputeRotationForCell goes
// back from 8 to 1.
int CircularRotator::PlacerToLabelIndex(int placer) const {
  return cellCount <= 0 ? 0 : Mod(placer - cellIndexOffset, cellCount);
}

float CircularRotator::ComputeRotationForCell(int zeroBasedLabel) const {
  const int p = Mod(zeroBasedLabel + cellIndexOffset, std::max(cellCount, 1));
  return Norm360(viewCenterAngleDeg - (S0() + Dir() * Step() * (static_cast<float>(p) + 0.5f)));
}

float CircularRotator::DeltaToLabelCenterDeg(int zeroBasedLabel) const {
  return std::abs(DeltaAngle(_currentAngle, ComputeRotationForCell(zeroBasedLabel)));
}

// Chooses the offset so that the place now at the centre reads as the given label, without moving
// the wheel. With place 7 at the centre and label 3 given, the offset becomes 5, and 7 - 5 is the
// zero-based label 2.
void CircularRotator::AutoCalibrateIndexOffsetUsingCurrentCenter(int oneBasedLabelAtCenterNow) {
  if (cellCount <= 0) return;
  const int t = std::clamp(oneBasedLabelAtCenterNow - 1, 0, cellCount - 1);
  cellIndexOffset = Mod(ComputePlacerAtViewCenter() - t, cellCount);
}

void CircularRotator::AdoptCurrentCenterAsReference(int oneBasedLabelAtCenter) {
  if (cellCount <= 0) return;
  AutoCalibrateIndexOffsetUsingCurrentCenter(oneBasedLabelAtCenter);
  // This is also the angle to which the spring-back returns.
  _startAngleDegrees = Norm360(_currentAngle);
}

// Sets the whole local rotation, so any tilt the node had is replaced by the pure yaw.
void CircularRotator::ApplyZ(float degrees) { GetNode().SetLocalRotation(FromYaw(degrees)); }

void CircularRotator::SetRotation(float degrees) {
  const float z = Norm360(degrees);
  // The target follows the angle and the velocity is dropped, so that no earlier drag goes on
  // pulling the wheel after it was placed.
  _currentAngle = _targetAngle = z;
  _smoothVel = 0;
  ApplyZ(z);
  MaybeFireCellChanged();
}

void CircularRotator::MaybeFireCellChanged() {
  if (cellCount <= 1) return;
  const int label = LabelAtViewCenter();
  if (label != _currentCellIndex) {
    // Stored before the event, so that a listener that turns the wheel again is compared with the
    // new label.
    _currentCellIndex = label;
    onCellChanged.Raise(label);
  }
  // Runs even when the label is unchanged, because the lock depends on the angle within the cell.
  UpdateCenterLock();
}

// Two thresholds keep the events from flickering at the edge. With 3 to enter and 5 to leave, a
// cell locks at 3 degrees, stays locked at 4 and is let go beyond 5. The exit threshold is never
// below the enter one, and one call can leave a cell and enter another.
void CircularRotator::UpdateCenterLock() {
  if (cellCount <= 0) return;
  const float enter = std::max(centerEnterThresholdDeg, 0.0f);
  const float exit = std::max(enter, centerExitThresholdDeg);
  if (_lockedCenterLabel >= 0) {
    if (DeltaToLabelCenterDeg(_lockedCenterLabel) <= exit) return;
    onCenterExit.Raise(std::exchange(_lockedCenterLabel, -1));
  }
  const int label = LabelAtViewCenter();
  if (DeltaToLabelCenterDeg(label) <= enter) {
    _lockedCenterLabel = label;
    onCenterEnter.Raise(label);
  }
}

// ---- Turning to a stage ----

std::pair<int, int> CircularRotator::FromTo(int oneBasedLabel) const {
  // Both are zero-based. The callers check for an empty wheel first, since clamping needs an upper
  // bound that is not below 0.
  return {LabelAtViewCenter(), std::clamp(oneBasedLabel - 1, 0, cellCount - 1)};
}

// Lowers the angle by whole steps, so a wheel standing off centre stays off by the same amount.
// With ten cells and clockwise set, going from index 8 to 1 takes Mod(-7, 10) = 3 steps; the
// current label takes none.
void CircularRotator::CenterOnCellLabelClockwise(int oneBasedLabel) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  const int x = clockwise ? Mod(t - b, cellCount) : Mod(b - t, cellCount);
  SetRotation(_currentAngle - Step() * static_cast<float>(x));
}

void CircularRotator::CenterOnCellLabelCounterClockwise(int oneBasedLabel) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  const int x = clockwise ? Mod(b - t, cellCount) : Mod(t - b, cellCount);
  SetRotation(_currentAngle + Step() * static_cast<float>(x));
}

namespace {
// Positive steps go up through the labels and negative ones down: in ten cells, 8 to 1 gives 3 and
// 1 to 8 gives -3. An exact half, 5, stays positive.
int ShorterSteps(int from, int to, int n) {
  const int d = Mod(to - from, n);
  return d > n / 2 ? d - n : d;
}
}  // namespace

void CircularRotator::CenterOnCellLabelRelative(int oneBasedLabel) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  SetRotation(_currentAngle + (clockwise ? -1.0f : 1.0f) * Step() * static_cast<float>(ShorterSteps(b, t, cellCount)));
}

void CircularRotator::CenterOnCellLabelSmoothClockwise(int oneBasedLabel, float duration, const Easing& easing) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  const int x = clockwise ? Mod(b - t, cellCount) : Mod(t - b, cellCount);
  // The target is not brought back below 360, so the tween keeps its direction: from 350, three
  // steps of 36 lead to 458, a plain rise of 108.
  StartCenterTweenTo(_currentAngle + Step() * static_cast<float>(x), duration, easing);
}

void CircularRotator::CenterOnCellLabelSmoothCounterClockwise(int oneBasedLabel, float duration, const Easing& easing) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  const int x = clockwise ? Mod(t - b, cellCount) : Mod(b - t, cellCount);
  StartCenterTweenTo(_currentAngle - Step() * static_cast<float>(x), duration, easing);
}

void CircularRotator::CenterOnCellLabelSmoothRelative(int oneBasedLabel, float duration, const Easing& easing) {
  if (cellCount <= 0) return;
  const auto [b, t] = FromTo(oneBasedLabel);
  const float d = static_cast<float>(ShorterSteps(b, t, cellCount));
  StartCenterTweenTo(Norm360(_currentAngle + (clockwise ? -1.0f : 1.0f) * Step() * d), duration, easing);
}

void CircularRotator::CenterOnCellSmooth(int zeroBasedLabel, float duration, const Easing& easing) {
  if (cellCount > 0) StartCenterTweenTo(ComputeRotationForCell(zeroBasedLabel), duration, easing);
}

// The difference is taken without wrapping, so the caller's target decides both the direction and
// the length of the turn. The smallest duration keeps StepCenterTween from dividing by zero.
void CircularRotator::StartCenterTweenTo(float targetAngle, float duration, const Easing& easing) {
  _center = CenterTween{.start = _currentAngle,
                        .delta = targetAngle - _currentAngle,
                        .target = targetAngle,
                        .duration = std::max(duration, 0.0001f),
                        .easing = easing};
  // A turn takes over from the finger and from the spring-back; onDragEnd is not raised for a drag
  // ended this way.
  _dragging = _returning = false;
  _smoothVel = 0;
}

// A turn that is cut short still raises the completion event, so whoever waits for its end is not
// left waiting. With no turn running, nothing happens.
void CircularRotator::CancelCenterTween(bool applyTarget) {
  if (!_center) return;
  _center.reset();
  if (applyTarget) SetRotation(_targetAngle);
  onCenterTweenComplete.Raise();
}

void CircularRotator::StepCenterTween(float deltaTime) {
  CenterTween& tween = *_center;
  // The frame that reaches the end only moves the wheel; the next one sets the exact target and
  // reports completion. Even the shortest turn therefore takes two updates.
  if (tween.t < 1) {
    tween.t += deltaTime / tween.duration;
    SetRotation(tween.start + tween.delta * tween.easing(Clamp01(tween.t)));
    return;
  }
  const float target = tween.target;
  SetRotation(target);
  // Cleared before the event, so that a listener can start the next turn without losing it.
  _center.reset();
  onCenterTweenComplete.Raise();
}

// ---- The finger ----

std::optional<float> CircularRotator::PointerAngle(Vec2 screenPoint) const {
  if (!_renderCamera || !_rawImageRect) return std::nullopt;
  const RectTransform& rect = *_rawImageRect;
  const Vec3 local = rect.GetNode().ToLocal(Vec3(Canvas::ScreenToWorld(screenPoint), 0));
  const Vec3 viewport = _renderCamera->WorldToViewportPoint(GetNode().Position());
  const Vec2 centre{(viewport.x - 0.5f) * rect.Width(), (viewport.y - 0.5f) * rect.Height()};
  return wheel_math::Vector2ToDegrees(Vec2(local) - centre);
}

bool CircularRotator::PressLandsOnWheel(Vec2 screenPoint) const {
  if (!_renderCamera || !_rawImageRect) return false;
  if (!_rawImageRect->ContainsWorldPoint(Canvas::ScreenToWorld(screenPoint))) return false;
  // Without a hit test the whole picture counts as the wheel.
  return !hitTest || hitTest(screenPoint);
}

void CircularRotator::Press(float pointerAngle) {
  _center.reset();
  _smoothVel = 0;
  _dragging = true;
  _returning = false;
  _inputSign = 0;
  _prevPointerAngle = pointerAngle;
  _accumPointerDelta = 0;
  _draggedDegrees = 0;
  _targetAngle = _dragStartObjAngle = _currentAngle;
  onDragStart.Raise();
}

// Each call adds the shorter way from the last pointer angle, so crossing from 359 to 1 counts as
// 2.
void CircularRotator::Hold(float pointerAngle) {
  if (!_dragging) return;
  const float d = DeltaAngle(_prevPointerAngle, pointerAngle) * (invertDrag ? -1.0f : 1.0f);
  _prevPointerAngle = pointerAngle;
  const int sign = d >= 0 ? 1 : -1;
  // A resting finger does not change the remembered direction, which the spring-back needs later.
  if (std::abs(d) > 0.0001f) _lastDragSign = sign;
  // Movement both ways adds up, so a drag there and back does not count as none.
  _draggedDegrees += std::abs(d);
  if (responseMode == DragResponseMode::ConstantSpeed) {
    _inputSign = std::abs(d) >= directionDeadZoneDeg ? sign : 0;
  } else {
    // Summing small moves lets the drag pass half a turn: after three quarters round the sum is
    // 270, where the shorter way from the start would read -90.
    _accumPointerDelta += d;
    _targetAngle = _dragStartObjAngle + _accumPointerDelta * dragSensitivity;
  }
}

// The wheel either turns on to the label at the view centre or springs back to its start angle.
// Listeners hear of the drag's end before either begins.
void CircularRotator::Release() {
  if (!_dragging) return;
  _dragging = false;
  onDragEnd.Raise();
  if (snapToNearestOnRelease && cellCount > 0) {
    CenterOnCellSmooth(LabelAtViewCenter(), snapDuration, Ease::InOutSine);
  } else {
    _returning = true;
  }
}

void CircularRotator::HandleInput() {
  // A running turn cannot be grabbed; a touch that begins meanwhile is not picked up later.
  if (_center || (isInputBlocked && isInputBlocked())) return;
  if (const std::optional<Vec2> began = Input::TouchBegan()) {
    const std::optional<float> angle = PointerAngle(*began);
    if (!angle || !PressLandsOnWheel(*began)) return;
    Press(*angle);
    _heldByTouch = true;
  }
  if (!_dragging || !_heldByTouch) return;
  // The last position is taken in before the release, so the final movement still counts.
  if (const std::optional<float> angle = PointerAngle(Input::PointerPosition())) Hold(*angle);
  if (!Input::IsTouching()) {
    _heldByTouch = false;
    Release();
  }
}

void CircularRotator::Update() {
  const float deltaTime = Time::Delta();
  HandleInput();
  if (_center) return StepCenterTween(deltaTime);
  if (_dragging) {
    float z = _targetAngle;
    if (responseMode == DragResponseMode::ConstantSpeed) {
      z = Norm360(_currentAngle + constantSpeedDegPerSec * static_cast<float>(_inputSign) * deltaTime);
    } else if (dragSmoothTime > 0) {
      // A limit of zero or less means no limit.
      const float maxSpeed = maxAngularSpeedDegPerSec > 0 ? maxAngularSpeedDegPerSec : INFINITY;
      // The target is given as the current angle plus the shorter way to it, so that smoothing
      // does not run round through 0.
      z = wheel_math::SmoothDamp(_currentAngle, _currentAngle + DeltaAngle(_currentAngle, _targetAngle), _smoothVel,
                                 dragSmoothTime, maxSpeed, deltaTime);
    }
    // Set directly and not through SetRotation, which would overwrite the drag's target and stop
    // the smoothing velocity each frame.
    _currentAngle = z;
    ApplyZ(z);
    MaybeFireCellChanged();
  }
  if (_returning) ReturnToStart(deltaTime);
}

// The spring-back takes the time of the way round against the last drag, and the shorter way.
void CircularRotator::ReturnToStart(float deltaTime) {
  if (!_returnInitDone) {
    const float a = Norm360(_currentAngle);
    _returnStartAngle = a;
    float delta = DeltaAngle(a, Norm360(_startAngleDegrees));
    const int wanted = _lastDragSign <= 0 ? 1 : -1;
    // If the shorter way runs along with the last drag, the long way is taken for the time. With
    // 40 degrees left and a positive drag, delta becomes -320, which at 160 degrees a second gives
    // 2 seconds.
    if ((delta >= 0 ? 1 : -1) != wanted && std::abs(delta) > 0.0001f) delta -= static_cast<float>(_lastDragSign) * 360;
    _returnTargetAngle = Norm360(a + delta);
    _returnElapsed = 0;
    _returnDuration = useFixedDuration ? fixedDuration : std::abs(delta) / std::max(returnSpeedDegPerSec, 0.0001f);
    _returnDuration = std::max(_returnDuration, 0.0001f);
    _returnInitDone = true;
  }
  _returnElapsed += deltaTime;
  const float u = Clamp01(_returnElapsed / _returnDuration);
  // Clamped, so a curve that overshoots cannot carry the wheel past its start.
  const float e = Clamp01(returnCurve(u));
  _currentAngle = Norm360(_returnStartAngle + e * DeltaAngle(_returnStartAngle, _returnTargetAngle));
  ApplyZ(_currentAngle);
  if (u >= 1 || std::abs(DeltaAngle(_currentAngle, _returnTargetAngle)) < 0.001f) {
    _currentAngle = _returnTargetAngle;
    ApplyZ(_currentAngle);
    _returning = false;
    _returnInitDone = false;
    // The cell and centre events come only on arrival; cells passed on the way back raise none.
    MaybeFireCellChanged();
  }
}

// ---- The animator ----

CircularRotatorAnimator::CircularRotatorAnimator(CircularRotator& rotator) : _rotator(&rotator) {
  rotator.onCenterTweenComplete.Subscribe(this, &CircularRotatorAnimator::HandleRotatorTweenComplete);
}

int CircularRotatorAnimator::ClampLabel(int oneBased) const {
  return _rotator ? std::clamp(oneBased, 1, std::max(_rotator->cellCount, 1)) : 1;
}

// A missing duration takes the default and a negative one becomes zero, which the rotator then
// raises to its shortest turn.
float CircularRotatorAnimator::ResolveDuration(std::optional<float> duration) const {
  const float d = duration.value_or(defaultDuration);
  return d <= 0 ? 0 : d;
}

void CircularRotatorAnimator::AnimateToLabel(int oneBasedLabel, std::optional<float> duration,
                                             std::optional<Easing> easing, TransitionDirection direction) {
  if (!_rotator) return;
  const int label = ClampLabel(oneBasedLabel);
  // One label can be pending at a time, so a new animation replaces the earlier one and only the
  // new label is reported as completed.
  _pendingTargetLabel = label;
  const float seconds = ResolveDuration(duration);
  const Easing curve = easing.value_or(defaultEasing);
  onAnimationStarted.Raise(label);
  switch (direction) {
    case TransitionDirection::Counterclockwise:
      return _rotator->CenterOnCellLabelSmoothCounterClockwise(label, seconds, curve);
    case TransitionDirection::Clockwise:
      return _rotator->CenterOnCellLabelSmoothClockwise(label, seconds, curve);
    default:
      return _rotator->CenterOnCellLabelSmoothRelative(label, seconds, curve);
  }
}

void CircularRotatorAnimator::SnapToLabel(int oneBasedLabel, TransitionDirection direction) {
  if (!_rotator) return;
  const int label = ClampLabel(oneBasedLabel);
  // Completion is reported at the end of this call, so nothing is left for
  // HandleRotatorTweenComplete to report.
  _pendingTargetLabel = -1;
  switch (direction) {
    case TransitionDirection::Counterclockwise:
      _rotator->CenterOnCellLabelCounterClockwise(label);
      break;
    case TransitionDirection::Clockwise:
      _rotator->CenterOnCellLabelClockwise(label);
      break;
    default:
      _rotator->CenterOnCellLabelRelative(label);
      break;
  }
  onAnimationCompleted.Raise(label);
}

void CircularRotatorAnimator::CancelAnimation(bool applyTarget) {
  if (!_rotator) return;
  // Comes before the label is cleared, so cancelling a running turn still raises
  // onAnimationCompleted for its label.
  _rotator->CancelCenterTween(applyTarget);
  _pendingTargetLabel = -1;
}

// Turns that end with no label pending are not reported. The label is cleared before the event, so
// that a listener can start another animation and keep its new label.
void CircularRotatorAnimator::HandleRotatorTweenComplete() {
  if (_pendingTargetLabel > 0) onAnimationCompleted.Raise(std::exchange(_pendingTargetLabel, -1));
}

}  // namespace lark::features
