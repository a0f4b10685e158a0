// Fills a level's blocks with the houses, shops, parks or works of its district.
#pragma once

#include "engine/core/random.h"
#include "tools/levels/board.h"
#include "tools/levels/campaign.h"

namespace lark::tools::levels {

void AddProps(LevelFile& level, District district, Rng& rng);

// Whether a prop's code names a building, as opposed to trees, gardens and the like.
bool IsBuilding(std::string_view code);

}  // namespace lark::tools::levels
