// Makes one level of the game from its recipe: streets, fixtures, vehicles, twists, props. A try that falls short at
// any stage is dropped for the next, and the tries follow from the level's number, so a level always comes out the
// same.
#pragma once

#include "tools/levels/campaign.h"
#include "tools/levels/solver.h"

namespace lark::tools::levels {

struct MadeLevel {
  LevelFile file;  // With its budget.
  Solution solution;
};

// Throws when no try succeeds.
MadeLevel MakeLevel(const Recipe& recipe);

// Equal for two levels with the same streets and vehicles, however they are mirrored.
std::string Fingerprint(const LevelFile& level);

}  // namespace lark::tools::levels
