// Works out the shape and axis of each road cell from its neighbours. Routes turn by these, and the road scenery is
// chosen by them.
#pragma once

#include "gameplay/board/grid.h"

namespace lark::gameplay {

// Sets roadType and roadDirection of every road cell. Throws LevelError for a road that leads nowhere.
void AssignRoadTypes(Grid& grid);

// The road cells among the four neighbours, and among the eight surrounding cells.
int GetNeighborRoadCount(const Grid& grid, Coord coord);
int GetExtendedRoadCount(const Grid& grid, Coord coord);

}  // namespace lark::gameplay
