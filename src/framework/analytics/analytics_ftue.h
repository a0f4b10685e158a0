#pragma once

#include <string>
#include <vector>

namespace lark::inline framework {

// The named steps of a player's first minutes, listed in assets/data/AnalyticsFTUEData.json. The game has none yet.
enum class AnalyticsFTUEType {};

struct AnalyticsFTUEItem {
  std::string name;
  int index = 0;
};

class AnalyticsFTUEHelper {
 public:
  // Throws for a step that the data lacks.
  static AnalyticsFTUEItem Get(AnalyticsFTUEType type);
};

}  // namespace lark::inline framework
