/*
 * Turns the parameters of one flight into a tween. The constructor makes the random choices, fixes
 * both ends and puts the object in its starting place; Play then adds the optional jump and, after
 * it, the flight. The flight is sampled in advance into waypoints for position and size, and the
 * tween's closures hold copies of these, so they do not point back to the sequence.
 */
#include "framework/rewards/curved_collect_sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "framework/rewards/curved_collect_runner.h"

namespace lark::inline framework {
namespace {

constexpr int kSteps = 100;
constexpr float kStep = 1.0f / kSteps;
// A speed of zero would never get anywhere.
constexpr float kSlowestSpeed = 0.001f;

// Values that are reached one after another, each at its own time.
template <class T>
class Waypoints {
 public:
  explicit Waypoints(T start) : _values{start} {}

  void Add(T value, float duration) {
    _values.push_back(value);
    _times.push_back(_times.back() + duration);
  }
  float Duration() const { return _times.back(); }
  // Needs at least one Add before it. The search leaves out the last time, so anything later falls
  // into the last stretch. With times 0, 1 and 3, a time of 2 lies halfway between the second and
  // third values.
  T At(float time) const {
    const auto next = std::lower_bound(_times.begin() + 1, _times.end() - 1, time) - _times.begin();
    return Lerp(_values[next - 1], _values[next], InverseLerp(_times[next - 1], _times[next], time));
  }

 private:
  std::vector<T> _values;
  std::vector<float> _times{0};
};

Vec2 SizeAt(const CurvedCollectParameters& parameters, Vec2 start, Vec2 target, float t) {
  const float factor = parameters.sizeCurve ? parameters.sizeCurve->Evaluate(t) : 1;
  switch (parameters.sizeCurveType) {
    case SizeCurveType::StaticStart:
      return start;
    case SizeCurveType::StaticTarget:
      return target;
    case SizeCurveType::Dependent:
      // From 100 to 50, at t 0.5 with a factor of 1.2, this gives 75 * 1.2 = 90.
      return Lerp(start, target, t) * factor;
    case SizeCurveType::Independent:
      return start * factor;
  }
  Fail("sizeCurveType is out of range");
}

float FlightDuration(const CurvedCollectParameters& parameters, Vec3 way) {
  if (parameters.constantTime) return parameters.movementDuration;
  // Across, the distance counts in pixels; up and down, in canvas units.
  const float distance = glm::length(Vec3(way.x * Canvas::PixelsPerUnit(), way.y, way.z));
  // Standing still takes no time, which also avoids dividing zero by a zero velocity. The maximum
  // is applied last and wins if the limits cross.
  const float time = distance > 0 ? distance / parameters.movementVelocity : 0;
  return std::min(std::max(time, parameters.minimumDuration), parameters.maximumDuration);
}

}  // namespace

Curve CreateRandomisedAnimationCurve(const Curve& curve, float startRandom, float movementRandom) {
  std::vector<Curve::Key> keys = curve.Keys();
  for (std::size_t i = 0; i < std::min<std::size_t>(keys.size(), 2); ++i) {
    const float amount = i == 0 ? startRandom : movementRandom;
    keys[i].value += CosmeticRandom().Range(-amount, amount);
    keys[i].time += CosmeticRandom().Range(-amount, amount);
  }
  return Curve(std::move(keys));
}

CurvedCollectSequence::CurvedCollectSequence(const CurvedCollectParameters& parameters, RectTransform& flying)
    : _parameters(parameters),
      _flying(flying),
      _path(
          CreateRandomisedAnimationCurve(parameters.movementCurve, parameters.startRandom, parameters.movementRandom)),
      _start(parameters.startingFrom->WorldCenter()),
      _target(parameters.goingTo->WorldCenter()),
      _targetSize(parameters.goingTo->Size()) {
  Rng& random = CosmeticRandom();
  _spawnDelay = parameters.spawnDelay + random.Range(0.0f, parameters.spawnDelayRandomness);
  const float radius = random.Range(parameters.innerRadius, parameters.outerRadius);
  const float angle = glm::radians(random.Range(parameters.minimumAngle, parameters.maximumAngle));
  // The angle runs anticlockwise from the right: a radius of 50 at 90 degrees ends 50 above the
  // start.
  _jumpEnd = _start + radius * Vec3(std::cos(angle), std::sin(angle), 0);
  _jumpDuration = random.Range(parameters.minimumSpawnDuration, parameters.maximumSpawnDuration);
  _flightDuration = FlightDuration(parameters, _target - _start);

  Node& node = flying.GetNode();
  const std::vector<Curve::Key>& sizeKeys = parameters.spawnSizeCurve.Keys();
  // Read before the next line changes the scale, or the first key's factor would count twice. A
  // scale of 2 with keys from 0.5 to 1 starts at 1 and ends at 2. An empty curve throws here, even
  // with the jump off.
  _jumpScale = node.LocalScale() * sizeKeys.at(sizeKeys.size() - 1).value;
  if (parameters.isSpawnAnimationEnabled) node.SetLocalScale(node.LocalScale() * sizeKeys.front().value);
  SetFlightPosition(node, Vec3(Vec2(Lerp(_start, _target, _path.Keys().at(0).value)), _start.z));
}

Tween CurvedCollectSequence::Play(Owner owner) const {
  const Tween tween(std::move(owner));
  if (_parameters.isSpawnAnimationEnabled) {
    const auto move = [node = Ref(_flying.GetNode())](Vec3 position) {
      if (node) SetFlightPosition(*node, position);
    };
    tween.Scale(_flying, _jumpScale, _jumpDuration).Ease(_parameters.spawnSizeCurve);
    tween.Value(_flying.WorldCenter(), _jumpEnd, _jumpDuration, move).Ease(_parameters.spawnSpeedCurve);
  }
  AddFlight(tween, _parameters.isSpawnAnimationEnabled ? _jumpDuration : 0);
  return tween;
}

void CurvedCollectSequence::AddFlight(const Tween& tween, float startTime) const {
  const Vec3 from = _parameters.isSpawnAnimationEnabled ? _jumpEnd : _start;
  Waypoints<Vec3> positions(_parameters.isSpawnAnimationEnabled ? _jumpEnd : _flying.WorldCenter());
  Waypoints<Vec2> sizes(_flying.Size());
  for (int step = 0; step <= kSteps; ++step) {
    const float t = static_cast<float>(step) / kSteps;
    const float rise = _path.Evaluate(t);
    const float speed = std::max(_parameters.speedCurve.Evaluate(t), kSlowestSpeed);
    // Across, progress is even; up and down it follows the curve. A rise of 1.2 overshoots the
    // target's height by a fifth, while the clamp keeps the depth from passing it. Slower steps
    // last longer: a speed of 0.5 doubles the step's time.
    positions.Add(from + (_target - from) * Vec3(t, rise, Clamp01(rise)), kStep / speed);
    sizes.Add(SizeAt(_parameters, _flying.Size(), _targetSize, t), kStep);
  }

  // The waypoints are played faster or slower to last the flight's duration, and the wait is stretched with them.
  const float wait = _spawnDelay * _flightDuration / positions.Duration();
  // At a constant speed of 2 the 101 steps of 0.005 add up to 0.505, so a delay of 0.5 and a
  // duration of 2 give a wait of about 1.98.
  const auto fly = [flying = Ref(_flying), positions, sizes, resizes = _parameters.sizeCurve.has_value(), wait,
                    duration = _flightDuration, delay = _spawnDelay](float t) {
    if (!flying) return;
    // A flight of no duration would divide by zero, so it goes straight to the last size: 1 +
    // kStep is the total time of the 101 size steps.
    if (resizes) flying->SetSize(sizes.At(duration > 0 ? t + wait / duration - delay : 1 + kStep));
    SetFlightPosition(flying->GetNode(), positions.At(t * positions.Duration()));
  };
  tween.At(startTime + wait).Value(0, 1, _flightDuration, fly).Ease(Ease::Linear);
}

}  // namespace lark::inline framework
