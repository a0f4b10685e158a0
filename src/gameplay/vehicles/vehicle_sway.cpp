/*
 * Leans and squashes the vehicle's node with a damped spring, while the parent node does the
 * actual driving. LateUpdate derives the parent's acceleration from its last positions and pulls
 * the spring towards a matching lean. PullAway and Bump just add speed to the spring, and wake the
 * component so that LateUpdate can play it out. In the spring, x is pitch, y is roll and z is
 * squash.
 */
#include "gameplay/vehicles/vehicle_sway.h"

#include "engine/core/time.h"
#include "engine/render/particle_system.h"

namespace lark::gameplay {
namespace {

constexpr float kStiffness = 260;
constexpr float kDamping = 13;
constexpr float kPitchPerAcceleration = 0.05f;
constexpr float kRollPerAcceleration = 0.16f;
constexpr Vec3 kMaxLean{7, 16, 0};
constexpr float kBumpTilt = 260;
constexpr float kBumpSquash = 4;
constexpr float kPullAwaySquash = 2.2f;
constexpr float kTeleportSpeed = 300;
constexpr float kRest = 0.01f;

}  // namespace

// A vehicle that stands still with its spring at rest is most of a board: the sway rests until the vehicle moves or is
// knocked.
void VehicleSway::OnEnable() {
  _spring = {};
  _lastPosition.reset();
  _lastVelocity = Vec3(0);
  GetNode().Parent()->WakeOnMove(this);
  Wake();
}

void VehicleSway::OnDisable() { GetNode().Parent()->WakeOnMove(nullptr); }

void VehicleSway::PullAway(bool smokes) {
  _spring.speed.z += kPullAwaySquash;
  if (smokes) _exhaust.Play();
  Wake();
}

void VehicleSway::Bump(Vec3 direction) {
  const Node& root = *GetNode().Parent();
  _spring.speed += Vec3(glm::dot(direction, root.Forward()) * kBumpTilt, -glm::dot(direction, root.Right()) * kBumpTilt,
                        kBumpSquash);
  Wake();
}

void VehicleSway::LateUpdate() {
  const Node& root = *GetNode().Parent();
  const Vec3 position = root.Position();
  // After OnEnable there is no last position, so the first frame does not count as still and fills
  // it in.
  const bool isStill = _lastPosition == position && _lastVelocity == Vec3(0);
  if (isStill && glm::length(_spring.value) + glm::length(_spring.speed) < kRest) return Rest();
  const float seconds = Time::Delta();
  if (seconds <= 0) return;
  Vec3 velocity = (position - std::exchange(_lastPosition, position).value_or(position)) / seconds;
  // A jump is not driving: at 60 frames a second, more than 5 units in a frame. Both velocities
  // become zero, so the jump gives no acceleration and no lean.
  if (glm::length(velocity) > kTeleportSpeed) velocity = _lastVelocity = Vec3(0);
  const Vec3 acceleration = (velocity - std::exchange(_lastVelocity, velocity)) / seconds;
  if (glm::length(acceleration) + glm::length(_spring.value) + glm::length(_spring.speed) < kRest) return;

  const Vec3 lean(-glm::dot(acceleration, root.Forward()) * kPitchPerAcceleration,
                  glm::dot(acceleration, root.Right()) * kRollPerAcceleration, 0);
  const float step = std::min(seconds, 2 * kFrameSeconds);  // A longer one would make the spring blow up.
  _spring.speed +=
      ((glm::clamp(lean, -kMaxLean, kMaxLean) - _spring.value) * kStiffness - _spring.speed * kDamping) * step;
  // Uses the speed just updated; with the old speed the swing would gain energy and die down less
  // well.
  _spring.value += _spring.speed * step;
  const float squash = _spring.value.z;
  // A squash of 0.1 makes the body 1.1 wide, 0.9 high and 0.95 long.
  GetNode()
      .SetLocalEuler({_spring.value.x, 0, _spring.value.y})
      .SetLocalScale({1 + squash, 1 - squash, 1 - squash / 2});
}

}  // namespace lark::gameplay
