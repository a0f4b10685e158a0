// The elements that are made out of plain cars once the level stands: car jumpers, charge cars, ice and bomb trucks.
// Each goes where the solver shows that it changes how the level has to be played.
#pragma once

#include "tools/levels/pieces.h"

namespace lark::tools::levels {

// `cars` are the plain cars that the site allows. False when one of the recipe's twists has no such place.
bool AddTwists(LevelFile& level, const Stock& cars, const Recipe& recipe, Rng& rng);

}  // namespace lark::tools::levels
