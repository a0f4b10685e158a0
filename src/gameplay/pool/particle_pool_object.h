#pragma once

#include <vector>

#include "engine/render/particle_system.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

// An effect that plays the particle systems below it at every hand-out, sized for the level's camera, and returns
// itself to its pool.
class ParticlePoolObjectBase : public PoolObjectBase {
 public:
  explicit ParticlePoolObjectBase(float particleDuration) : _particleDuration(particleDuration) {}

 protected:
  void Prepare() override;

 private:
  float _particleDuration;
  std::vector<Between> _particleDefaultSizes;
};

}  // namespace lark::gameplay
