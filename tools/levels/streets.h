// Draws a town's streets in one of the layouts: mostly a lattice with uneven blocks, from which stretches are taken out
// to leave bends, T-junctions and larger blocks, and to which each layout adds its own (alleys, loops, a square, a ring
// road). Streets meet the border only to run off it, and none is a dead end. Some towns of blocks are symmetric, which
// makes them look planned.
#pragma once

#include <optional>

#include "engine/core/random.h"
#include "tools/levels/board.h"
#include "tools/levels/campaign.h"

namespace lark::tools::levels {

// A level of road tiles only, or nothing when this draw made no town. `avenues` are two-lane roads from edge to edge.
// `density` runs from 0, for large blocks and few streets, to 1.
std::optional<LevelFile> DrawStreets(Coord size, int avenues, float density, TownPlan plan, Rng& rng);

// Gives the cells of two-lane roads, outside junctions, the lane tile that points at the middle line.
void MarkLanes(LevelFile& level);

}  // namespace lark::tools::levels
