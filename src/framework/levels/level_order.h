#pragma once

#include <optional>
#include <vector>

#include "engine/core/json.h"
#include "framework/levels/level_type.h"

namespace lark::inline framework {

// One entry of a level order.
struct LevelInfo {
  int levelName = 0;  // The number in the level file's name.
  LevelType levelType = LevelType::Normal;
  int coin = 0;
  int moves = 0;
  float time = 0;
};

// Moves players who are in the loop part to a chosen level when a new version of the order arrives.
struct ForcePlayInfo {
  bool isEnabled = false;
  int startIndex = 0;
};

struct ElementOpenLevel {
  Element element;
  int level = 0;
};

// A level folder's level_data.json: base levels that are played once, then loop levels that repeat for ever. A "real
// index" counts from 1 through both lists. (A single level's file is the board's business.)
struct LevelOrder {
  int dataVersion = 0;
  std::vector<LevelInfo> baseLevels;
  std::vector<LevelInfo> loopLevels;
  std::vector<ElementOpenLevel> elementOpenLevels;  // In file order; a key there is an element's number or its name.
  ForcePlayInfo forcePlay;

  // Throws when the record is malformed, lists no level, or holds a number that no level could play by.
  static LevelOrder FromJson(const Json& json);

  int TotalLevelCount() const { return static_cast<int>(baseLevels.size() + loopLevels.size()); }
  int LoopLevelCount() const { return static_cast<int>(loopLevels.size()); }
  // The number of base levels.
  int LoopStartLevelIndex() const { return static_cast<int>(baseLevels.size()); }
  // The real index of the first loop level.
  int LoopStartLevel() const { return LoopStartLevelIndex() + 1; }

  std::vector<LevelInfo> AllLevels() const;
  // The entry at a real index. Throws outside 1 to TotalLevelCount().
  const LevelInfo& At(int realIndex) const;
  // The real index that a position past the end comes round to. Throws there when there are no loop levels.
  int Wrap(int position) const;

  std::optional<int> OpenLevelOf(Element element) const;
};

}  // namespace lark::inline framework
