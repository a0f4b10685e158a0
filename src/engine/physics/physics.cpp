/*
 * Casts rays by testing the enabled colliders one by one, and runs the frame's physics: bodies
 * coast first, then contacts are found from where they ended up.
 */
#include "engine/physics/physics.h"

#include "engine/core/time.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
  // Unit length makes the distances world units, comparable with maxDistance.
  direction = Normalized(direction);
  std::optional<RaycastHit> nearest;
  for (Collider* collider : Roster<Collider>::All()) {
    if ((layerMask >> collider->GetNode().layer & 1) == 0) continue;
    const std::optional<float> distance = collider->WorldVolume().Intersect(origin, direction);
    // The limit shrinks to the nearest hit so far; on an exact tie the later collider in the
    // roster wins.
    if (!distance || *distance > (nearest ? nearest->distance : maxDistance)) continue;
    nearest = {collider, origin + direction * *distance, *distance};
  }
  return nearest;
}

void Physics::Step() {
  const float seconds = Time::Delta();
  for (RigidBody* body : Roster<RigidBody>::All()) body->Coast(seconds);
  StepContacts();
}

bool Physics::AnyMoving() { return std::ranges::any_of(Roster<RigidBody>::All(), &RigidBody::IsMoving); }

void Physics::StepContacts() { RunState<ContactTracker>().Step(Time::Delta()); }

}  // namespace lark::inline engine
