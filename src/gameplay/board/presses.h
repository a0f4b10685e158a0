// Which presses of a level belong together, and what a tap on one does to the grid.
#pragma once

#include <map>

#include "gameplay/board/grid.h"

namespace lark::gameplay {

// The cell of each press's partner. A raised press takes the first lowered one of its group, which in turn keeps the
// last that took it.
using PressPartners = std::map<Coord, Coord>;
PressPartners ConnectPresses(const LevelFile& level);

// Flips the press and its partner, if it has one.
void FlipPresses(Grid& grid, const PressPartners& partners, Coord tapped);

}  // namespace lark::gameplay
