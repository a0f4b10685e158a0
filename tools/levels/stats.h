// What `gridlark-levels stats` prints of a level folder: difficulty and the careless player's wins for every fifty
// levels, the rhythm of spare moves and free vehicles through the beat, and how the towns differ.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "framework/levels/level_order.h"

namespace lark::tools::levels {

// The portrait screen that boards are judged on.
inline constexpr float kScreenAspect = 540.0f / 1170.0f;

// The figures that the game's levels are held to. Those of difficulty leave out the levels before the demanding ones,
// introductions and levels drawn by hand.
struct LevelFigures {
  std::map<LevelType, float> carelessWins;   // By type, for the whole game.
  float commonestSpareShare = 0;             // Of the ordinary levels, those with the commonest spare moves.
  int longestSpareRun = 0;                   // Of levels in a row with the same spare moves.
  int neighboursAlike = 0;                   // Levels with the town plan or the district of the one before.
  int fewestPlans = 0, fewestDistricts = 0;  // Of those to be found in every fifty levels.
  float commonestBuildingShare = 0;          // Of the boards.
  int boardsShort = 0;                       // Of the screen.
};

struct LevelDescription {
  std::string text;
  LevelFigures figures;
};

LevelDescription DescribeLevels(const std::filesystem::path& folder);

}  // namespace lark::tools::levels
