// The suspension of a vehicle, for looks only. It rocks its node against the way the vehicle's root speeds up, so the
// body squats as it pulls away, leans out of turns and nods when it stops.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace lark::inline engine {
class ParticleSystem;
}

namespace lark::gameplay {

class VehicleSway : public Component {
 public:
  explicit VehicleSway(ParticleSystem& exhaust) : _exhaust(exhaust) {}

  // A vehicle that wears a trail does not smoke: the puffs would cover it.
  void PullAway(bool smokes);
  // A knock that travels in this world direction.
  void Bump(Vec3 direction);

 private:
  // Pitch and roll in degrees, and how far the body is squashed.
  struct Spring {
    Vec3 value{0};
    Vec3 speed{0};
  };

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  ParticleSystem& _exhaust;
  Spring _spring;
  std::optional<Vec3> _lastPosition;
  Vec3 _lastVelocity{0};
};

}  // namespace lark::gameplay
