#pragma once

#include "gameplay/pool/pool_data.h"

namespace lark::gameplay {

// The pool rows of what stands on or beside the road, and of the roundabout's car.
void AddRoadElementTemplates(PoolData& rows);

}  // namespace lark::gameplay
