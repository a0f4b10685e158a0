#pragma once

#include <filesystem>
#include <string>

#include "framework/analytics/analytics_ftue_type.h"

namespace lark::inline framework {

struct AnalyticsFTUEItem {
  std::string name;
  int index = 0;
};

// The named steps of a player's first minutes, listed in assets/data/AnalyticsFTUEData.json. The game has none yet.
class AnalyticsFTUEHelper {
 public:
  // Throws for a step that the data lacks.
  static AnalyticsFTUEItem Get(AnalyticsFTUEType type);

  // An authoring aid: sorts the data file by index, and writes analytics_ftue_type.h in that folder to match.
  static void SortAndSave(const std::filesystem::path& dataFile, const std::filesystem::path& headerFolder);
};

}  // namespace lark::inline framework
