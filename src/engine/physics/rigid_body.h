// Makes the colliders on and below its node one moving thing. Tweens and code move it; there is no gravity.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

class RigidBody final : public Component {
 public:
  float mass = 3.5f;  // an impulse of 30 then shoves it about one unit
  bool freezeRotation = false;

  // A body starts kinematic. Only a dynamic one collides with solids and takes impulses.
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool isKinematic);

  // Only for looks: a shove and a twist that die away in about a quarter of a second, or when it turns kinematic.
  void AddImpulse(Vec3 impulse, Vec3 worldPoint);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  void Coast(float seconds);
  bool IsMoving() const;
  void Halt() { _velocity = _spin = Vec3(0); }

  Vec3 _velocity{0};
  Vec3 _spin{0};  // radians a second about each world axis
  bool _isKinematic = true;
};

}  // namespace lark::inline engine
