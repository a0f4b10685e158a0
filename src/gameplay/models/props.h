#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "gameplay/board/level_file.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

// Oblong props are modelled long along z. This turns a placed prop's model a quarter within its node if that is what
// it takes to lie along the cells that the level gave it.
void FitPropToFootprint(Node& prop, bool isWiderAlongX);

// The ground of the district that the level's props mark, if any: some buildings and parks stand in one district only.
std::optional<PoolObjectType> DistrictGround(const LevelFile& level);

}  // namespace lark::gameplay
