/*
 * Gives a dynamic body a brief slide and turn after an impulse. AddImpulse builds up the speeds,
 * and Coast spends them frame by frame until IsMoving finds them too small to matter.
 */
#include "engine/physics/rigid_body.h"

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

constexpr float kDrag = 8;  // a second; a body coasts its speed divided by this
constexpr float kInertiaPerMass = 12;
constexpr float kMaxSpin = 1.6f;  // coasts to some eleven degrees
constexpr float kRestSpeed = 0.01f;

}  // namespace

void RigidBody::SetKinematic(bool isKinematic) {
  _isKinematic = isKinematic;
  if (isKinematic) Halt();
}

void RigidBody::AddImpulse(Vec3 impulse, Vec3 worldPoint) {
  if (_isKinematic) return;
  _velocity += impulse / mass;
  const Vec3 twist = glm::cross(worldPoint - GetNode().Position(), impulse) / (mass * kInertiaPerMass);
  // Caps the length of the summed spin and keeps its direction, so repeated hits cannot wind it
  // up.
  _spin = MoveTowards(Vec3(0), _spin + twist, kMaxSpin);
}

bool RigidBody::IsMoving() const { return !_isKinematic && glm::length(_velocity) + glm::length(_spin) >= kRestSpeed; }

void RigidBody::Coast(float seconds) {
  if (!IsMoving()) return;
  const float kept = std::exp(-kDrag * seconds);
  // The exact distance under decaying speed, so frame length does not change the path: a speed of
  // 8 coasts 1 unit in all.
  const float travel = (1 - kept) / kDrag;
  Node& node = GetNode();
  node.SetPosition(node.Position() + _velocity * travel);
  if (!freezeRotation)
    node.SetRotation(glm::normalize(glm::angleAxis(glm::length(_spin) * travel, Normalized(_spin)) * node.Rotation()));
  _velocity *= kept;
  // Decays even while rotation is frozen, or IsMoving would stay true.
  _spin *= kept;
}

void RigidBody::OnEnable() { Roster<RigidBody>::Join(*this); }

void RigidBody::OnDisable() {
  Roster<RigidBody>::Leave(*this);
  // Drops leftover speed, so the body does not resume its slide when enabled again.
  Halt();
}

}  // namespace lark::inline engine
