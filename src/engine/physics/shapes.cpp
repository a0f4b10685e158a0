#include "engine/physics/shapes.h"

#include <cmath>
#include <limits>

namespace lark::inline engine {
namespace {

// Keeps rounding from turning two faces that lie against each other into a contact.
constexpr float kSkin = 1e-3f;

// Two boxes are apart exactly when their shadows are, on one of fifteen axes.
bool BoxesOverlap(const Volume& a, const Volume& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation);
  const glm::mat3 axesB = glm::mat3_cast(b.rotation);
  const auto separates = [&](Vec3 axis) {
    const float length = glm::length(axis);
    if (length < 1e-4f) return false;  // from two parallel edges
    const float reach = glm::dot(glm::abs(axis * axesA), a.halfSize) + glm::dot(glm::abs(axis * axesB), b.halfSize);
    return std::abs(glm::dot(b.center - a.center, axis)) >= reach - kSkin * length;
  };
  for (int i = 0; i < 3; ++i) {
    if (separates(axesA[i]) || separates(axesB[i])) return false;
  }
  for (int i = 0; i < 9; ++i) {
    if (separates(glm::cross(axesA[i / 3], axesB[i % 3]))) return false;
  }
  return true;
}

}  // namespace

Vec3 Volume::ClosestPoint(Vec3 point) const {
  if (isSphere) return MoveTowards(center, point, halfSize.x);
  return center + rotation * glm::clamp(glm::conjugate(rotation) * (point - center), -halfSize, halfSize);
}

std::optional<float> Volume::Intersect(Vec3 origin, Vec3 direction) const {
  const Vec3 from = glm::conjugate(rotation) * (origin - center);
  const Vec3 along = glm::conjugate(rotation) * direction;
  float enter = std::numeric_limits<float>::lowest();
  float leave = std::numeric_limits<float>::max();
  if (isSphere) {
    const float nearest = -glm::dot(from, along);
    const Vec3 miss = from + along * nearest;
    const float halfChordSquared = halfSize.x * halfSize.x - glm::dot(miss, miss);
    if (halfChordSquared < 0) return std::nullopt;
    enter = nearest - std::sqrt(halfChordSquared);
  }
  for (int i = 0; !isSphere && i < 3; ++i) {
    if (std::abs(along[i]) < 1e-8f) {
      if (std::abs(from[i]) > halfSize[i]) return std::nullopt;
      continue;
    }
    const float face = std::copysign(halfSize[i], along[i]);
    enter = std::max(enter, (-face - from[i]) / along[i]);
    leave = std::min(leave, (face - from[i]) / along[i]);
  }
  return enter >= 0 && enter <= leave ? std::optional(enter) : std::nullopt;
}

bool Overlap(const Volume& a, const Volume& b) {
  if (a.isSphere) return glm::distance(b.ClosestPoint(a.center), a.center) < a.halfSize.x - kSkin;
  return b.isSphere ? Overlap(b, a) : BoxesOverlap(a, b);
}

// Hopping from the nearest point of one to the nearest point of the other closes in on where they meet.
Vec3 ContactPoint(const Volume& a, const Volume& b) {
  constexpr int kHops = 6;
  Vec3 point = (a.center + b.center) / 2.0f;
  for (int hop = 0; hop < kHops; ++hop) point = a.ClosestPoint(b.ClosestPoint(point));
  return point;
}

}  // namespace lark::inline engine
