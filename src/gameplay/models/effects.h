#pragma once

#include "engine/render/particle_system.h"

namespace lark::gameplay {

// Settings to start from, for effects on the board. Both end within a second.
// A ring of smoke or dust that rolls out along the ground.
ParticleSettings PuffBurst(Color color, float size);
// Bits that fly up and fall back.
ParticleSettings DebrisBurst(Sprite sprite, std::vector<Color> colors, float size, int count);

// A fireball, as an inactive child that goes off when it is activated. At scale 1 it covers three cells.
Node& AddExplosion(Node& parent, float scale);

}  // namespace lark::gameplay
