#pragma once

#include "gameplay/pool/pool_data.h"

namespace lark::gameplay {

// The templates of the special vehicles, and of the ice, rails and chargers that come with them.
void AddSpecialVehicleRows(PoolData& rows);

}  // namespace lark::gameplay
