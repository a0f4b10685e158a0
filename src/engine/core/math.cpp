/*
 * Turns angles into rotations and back, and wraps or steps plain numbers. Angles read from a
 * rotation are rounded and then wrapped by Repeat. LookRotation relies on Normalized returning an
 * exact zero vector for input too short to have a direction.
 */
#include "engine/core/math.h"

#include <cmath>

namespace lark::inline engine {
namespace {

constexpr float kTiny = 1e-6f;

// Rounded to a thousandth, so that an angle set to 0 or 90 reads back as exactly that and not as 359.99998.
float ToWrappedDegrees(double radians) {
  return Repeat(static_cast<float>(std::round(glm::degrees(radians) * 1000) / 1000), 360) + 0.0f;
}

}  // namespace

Quat FromEuler(Vec3 degrees) {
  const Vec3 radians = glm::radians(degrees);
  return glm::angleAxis(radians.y, kUp) * glm::angleAxis(radians.x, kRight) * glm::angleAxis(radians.z, kForward);
}

Vec3 ToEuler(Quat rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double level = std::hypot(m[2].x, m[2].z);
  // Column 2 is where +z ends up, so its y gives the pitch: looking 30 degrees up gives -30, which
  // wraps to 330.
  const float pitch = ToWrappedDegrees(std::atan2(-m[2].y, level));
  // Looking straight up or down, yaw and roll are one axis: call it all yaw.
  if (level < 1e-5) return {pitch, ToWrappedDegrees(std::atan2(-m[0].z, m[0].x)), 0};
  return {pitch, ToWrappedDegrees(std::atan2(m[2].x, m[2].z)), ToWrappedDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return {1, 0, 0, 0};
  Vec3 x = Normalized(glm::cross(up, z));
  // With `up` along `forward` or zero, the cross product vanishes, so another sideways axis is
  // chosen; straight up gets kRight.
  if (x == Vec3(0)) x = std::abs(z.x) < 0.9f ? Normalized(kRight - z * z.x) : Normalized(glm::cross(kUp, z));
  return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

float InverseLerp(float from, float to, float value) { return from == to ? 0 : Clamp01((value - from) / (to - from)); }

float Repeat(float value, float length) {
  const float wrapped = value - std::floor(value / length) * length;
  // A tiny negative value can round up to `length` itself, and a zero length gives no number; both
  // become 0.
  return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

// From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
float DeltaAngle(float from, float to) {
  const float delta = Repeat(to - from, 360);
  return delta > 180 ? delta - 360 : delta;
}

float MoveTowards(float from, float to, float maxStep) {
  return std::abs(to - from) <= maxStep ? to : from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
  return glm::distance(from, to) <= maxStep ? to : from + Normalized(to - from) * maxStep;
}

Vec3 Normalized(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vec3(0);
}

int RoundToInt(float value) { return static_cast<int>(std::lrint(value)); }

}  // namespace lark::inline engine
