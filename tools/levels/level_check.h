// The rules that a shipped level keeps. The game's loader is more forgiving: it would load most levels that break one,
// and they would then look wrong or could not be won.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/board.h"

namespace lark::tools::levels {

// One line for each fault, naming the tile and the rule. The budget is the file's own; 0 is none.
std::vector<std::string> CheckLevel(const LevelFile& level);

}  // namespace lark::tools::levels
