// The pool rows of everything on a board that is only there to be looked at.
#pragma once

#include "gameplay/pool/pool_data.h"

namespace lark::gameplay {

// Road, sidewalk, trailing road and road end pieces, for normal levels and for the survivor run.
void AddRoadRows(PoolData& rows);
// The 24 props of the level files.
void AddPropRows(PoolData& rows);
// The six ground skins and the ground of the survivor run.
void AddGroundRows(PoolData& rows);
// What lines the long road of the survivor run, and the post office at its end.
void AddSurvivorSceneryRows(PoolData& rows);
// The post office takes in a delivery with a bounce.
void PlaySurvivorHouseAnimation(Node& house);
// The trail skins and the stop trail.
void AddTrailRows(PoolData& rows);
// The crash, the hint mark and the coins of a vehicle that leaves the screen.
void AddEffectRows(PoolData& rows);

}  // namespace lark::gameplay
