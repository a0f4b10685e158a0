/*
 * Places a collider's shape in the world, and keeps the roster and the contact tracker in step
 * with whether it is enabled.
 */
#include "engine/physics/collider.h"

#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {

void Collider::SetShape(Shape shape) {
  _shape = shape;
  // Makes the next contact step measure the volume again even if the node has not moved, with no
  // sweep from the old shape.
  _seen.isNew = true;
}

RigidBody* Collider::Body() const { return GetNode().FindInParents<RigidBody>(); }

Volume Collider::WorldVolume() const {
  const Node& node = GetNode();
  const Vec3 scale = glm::abs(node.WorldScale());
  if (const Box* box = std::get_if<Box>(&_shape))
    return {node.ToWorld(box->center), node.Rotation(), box->size * scale / 2.0f};
  const Sphere& sphere = std::get<Sphere>(_shape);
  return {.center = node.ToWorld(sphere.center),
          .halfSize = Vec3(sphere.radius * std::max({scale.x, scale.y, scale.z})),
          .isSphere = true};
}

void Collider::OnEnable() {
  _seen = {};
  Roster<Collider>::Join(*this);
}

void Collider::OnDisable() {
  Roster<Collider>::Leave(*this);
  RunState<ContactTracker>().Forget(*this);
}

}  // namespace lark::inline engine
