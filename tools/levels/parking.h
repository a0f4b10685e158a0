// Chooses the pieces that make the puzzle. Each waits for those that stand on its way; as long as nobody waits in a
// circle, the level can be won. Within that, pieces are exchanged at random and an exchange is kept when it brings the
// level nearer to its recipe, and now and then when it does not (simulated annealing).
#pragma once

#include "tools/levels/pieces.h"

namespace lark::tools::levels {

// The tiles of the chosen pieces; nothing when too few fit, or when an element would make no difference.
std::optional<std::vector<Tile>> Park(std::span<const Stock> stocks, size_t passages, const Recipe& recipe, Rng& rng);

}  // namespace lark::tools::levels
