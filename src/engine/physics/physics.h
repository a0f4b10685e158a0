// Ray casts, and the frame's contact step. See collider.h for what meets what.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/collider.h"

namespace lark::inline engine {

struct RaycastHit {
  Collider* collider;
  Vec3 point;
  float distance;
};

class Physics {
 public:
  // The nearest enabled collider, solid or trigger, on one of the mask's layers (1u << layer).
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask = ~0u);

  // Called by the frame loop, once everything has moved.
  static void Step();
  static bool AnyMoving();
  // Only the contacts, for something fast that covers a long frame in several moves.
  static void StepContacts();
};

}  // namespace lark::inline engine
