/*
 * Follows the target in LateUpdate in a fixed order: measure its velocity, work out a goal, cap
 * the distance to it, damp the move, then turn. The smoothed velocity, the spring's velocity and
 * the last target position carry over between frames. SnapToTarget skips the smoothing and resets
 * all three.
 */
#include "gameplay/stage/camera_target_follower.h"

#include <cmath>

#include "engine/core/time.h"

namespace lark::gameplay {
namespace {

// Keeps the divisions by time finite when a frame or the damping is zero.
constexpr float kShortestTime = 0.0001f;

}  // namespace

void CameraTargetFollower::OnStart() {
  // Otherwise the first frame would take the target's distance from the origin for movement.
  if (target) _lastTargetPos = target->Position();
}

void CameraTargetFollower::SnapToTarget(bool keepRotation) {
  if (!target) return;
  Driven().SetPosition(Goal(Vec3(0)));
  if (keepRotation && rotationFollowSpeed > 0) Driven().SetRotation(target->Rotation());
  _velocity = _smoothedTargetVel = Vec3(0);
  _lastTargetPos = target->Position();
}

void CameraTargetFollower::LateUpdate() {
  if (!target) return;
  const float seconds = Time::Delta();
  const Vec3 velocity = (target->Position() - _lastTargetPos) / std::max(seconds, kShortestTime);
  // A 0.02 s frame with a damping of 0.25 moves the average 0.08 of the way.
  _smoothedTargetVel = Lerp(_smoothedTargetVel, velocity, Clamp01(seconds / std::max(lookAheadDamping, kShortestTime)));
  _lastTargetPos = target->Position();

  const Vec3 position = Driven().Position();
  // Only the direction of travel counts, so the lead has the same length at any speed.
  Vec3 goal = Goal(Normalized(_smoothedTargetVel) * lookAheadStrength);
  if (limitMaxSpeed) goal = MoveTowards(position, goal, maxSpeed * seconds);
  Driven().SetPosition(positionDamping > 0 ? Damp(position, goal, seconds) : goal);
  if (rotationFollowSpeed > 0) Turn(seconds);
}

Vec3 CameraTargetFollower::Goal(Vec3 lookAhead) const {
  const Vec3 shift = offsetFrame == OffsetFrame::Target ? target->Rotation() * offset : offset;
  // An axis that is not followed keeps the driven node's own coordinate.
  return glm::mix(Driven().Position(), target->Position() + shift + lookAhead, follow);
}

// One step of a critically damped spring.
Vec3 CameraTargetFollower::Damp(Vec3 from, Vec3 to, float seconds) {
  const float rate = 2 / positionDamping;
  const float decay = std::exp(-rate * seconds);
  const Vec3 drift = (_velocity + (from - to) * rate) * seconds;
  _velocity = (_velocity - drift * rate) * decay;
  return to + (from - to + drift) * decay;
}

void CameraTargetFollower::Turn(float seconds) const {
  const Quat from = Driven().Rotation();
  const Quat to = target->Rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value; the cap keeps
  // rounding from pushing acos out of range.
  const float degrees = glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(from, to)), 1.f)));
  const float step = rotationFollowSpeed * seconds;
  // The last step lands exactly, and equal rotations never reach the division.
  Driven().SetRotation(degrees <= step ? to : glm::slerp(from, to, step / degrees));
}

}  // namespace lark::gameplay
