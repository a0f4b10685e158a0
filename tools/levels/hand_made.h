// The levels that teach are drawn by hand, as pictures (see board_picture.h). They get their props, their solution and
// their budget like every other level.
#pragma once

#include "tools/levels/board.h"
#include "tools/levels/campaign.h"

namespace lark::tools::levels {

struct HandMadeLevel {
  LevelFile file;
  std::vector<Coord> opening;  // The taps that its walkthrough insists on.
};

std::optional<HandMadeLevel> FindHandMadeLevel(const Recipe& recipe);

}  // namespace lark::tools::levels
