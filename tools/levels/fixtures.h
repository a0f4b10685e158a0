// Builds into the streets the elements that never move: roundabouts, road works, stops, presses, lights and crossings.
// They come before the vehicles, which are then parked so that each fixture is in somebody's way.
#pragma once

#include <set>

#include "engine/core/random.h"
#include "tools/levels/board.h"
#include "tools/levels/campaign.h"

namespace lark::tools::levels {

struct Site {
  LevelFile level;
  std::set<Coord> keptClear;                 // Nothing may be parked here.
  std::vector<std::vector<Coord>> passages;  // For each fixture, the cells on which a vehicle has to do with it.
};

// Nothing when these streets have no place for one of the recipe's fixtures.
std::optional<Site> BuildFixtures(LevelFile streets, const Recipe& recipe, Rng& rng);

}  // namespace lark::tools::levels
