// Puts the houses, trees and parks of a level file on its board. The tiles of one prop share a group number, except
// that a "1x1" prop is always a group of its own.
#pragma once

#include <string>
#include <vector>

#include "gameplay/board/level_generation.h"

namespace lark::gameplay {

struct ObjectGroup {
  int group = -1;
  std::vector<Coord> positions;
  // The last tile of the group decides these.
  int rotation = 0;
  std::string cellName;

  Vec2 Center() const;
  Coord Size() const;
};

class LevelEnvironmentHandler : public LevelGeneration {
 public:
  using LevelGeneration::LevelGeneration;

  // In the order of each group's first tile.
  static std::vector<ObjectGroup> GroupProps(const LevelFile& level);

  // Throws LevelError for an unknown prop or a rotation that is no quarter turn.
  void GenerateEnvironments();
  // Trees round the board, clear of the roads that leave it. The same level always gets the same.
  void GenerateOutskirts();
};

}  // namespace lark::gameplay
