/*
 * Restarts an effect at each hand-out: it scales the particle systems to the camera, plays them
 * and schedules the copy's return.
 */
#include "gameplay/pool/particle_pool_object.h"

#include "gameplay/board/camera_position_handler.h"

namespace lark::gameplay {

void ParticlePoolObjectBase::Prepare() {
  const std::vector<ParticleSystem*> particles = GetNode().FindAllInChildren<ParticleSystem>();
  const float scale = LevelCameraPositionHandler::CoinSize();
  for (std::size_t i = 0; i < particles.size(); ++i) {
    Between& size = particles[i]->settings.size;
    // Saved once for each system, before the first scaling; scaling the current size instead would
    // compound with every reuse.
    if (i == _particleDefaultSizes.size()) _particleDefaultSizes.push_back(size);
    size = {_particleDefaultSizes[i].min * scale, _particleDefaultSizes[i].max * scale};
    particles[i]->Play();
  }
  DisableAfter(_particleDuration);
}

}  // namespace lark::gameplay
