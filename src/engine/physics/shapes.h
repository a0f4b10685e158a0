// The geometry under contacts and ray casts.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace lark::inline engine {

struct Box {
  Vec3 center{0};
  Vec3 size{1};
};

struct Sphere {
  Vec3 center{0};
  float radius = 0.5f;
};

// A box or a sphere, placed in the world.
struct Volume {
  Vec3 center{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 halfSize{0};  // a sphere's radius, three times over
  bool isSphere = false;

  float BoundingRadius() const { return isSphere ? halfSize.x : glm::length(halfSize); }
  Vec3 ClosestPoint(Vec3 point) const;
  // How far along the ray it is met; a ray that starts inside does not meet it. The direction has length 1.
  std::optional<float> Intersect(Vec3 origin, Vec3 direction) const;
};

// Volumes that merely touch do not overlap.
bool Overlap(const Volume& a, const Volume& b);
// A point that two overlapping volumes share.
Vec3 ContactPoint(const Volume& a, const Volume& b);

}  // namespace lark::inline engine
