// Fills a level's blocks with houses, parks and squares. Each block gets one character, so that a town has quarters.
#pragma once

#include "engine/core/random.h"
#include "tools/levels/board.h"

namespace lark::tools::levels {

void AddProps(LevelFile& level, Rng& rng);

}  // namespace lark::tools::levels
