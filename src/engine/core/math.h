// Vectors, rotations and the usual small sums. Space is left-handed with y up: yaw 0 faces +z and yaw 90 faces +x.
// Angles are in degrees.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lark::inline engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Roll about z, then pitch about x (positive looks down), then yaw about y.
Quat FromEuler(Vec3 degrees);
// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
inline Quat FromYaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }
// Turns +z towards `forward`; no turn for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
// Not clamped, so that eases may overshoot.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
// Where `value` lies between the two, clamped to [0, 1].
float InverseLerp(float from, float to, float value);
// Wraps into [0, length).
float Repeat(float value, float length);
// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);
// A zero vector stays zero.
Vec3 Normalized(Vec3 vector);
// Halves go to the even neighbour.
int RoundToInt(float value);

}  // namespace lark::inline engine
