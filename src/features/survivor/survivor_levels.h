// Where a survivor run's two boards come from. Each is an ordinary level file, remote content next to the main
// levels, and the configuration may give a stage a move budget of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lark::features {

struct SurvivorLevel {
  int LevelFolder = 0;
  int Level = 0;
  int MoveCount = 0;
};

class SurvivorLevelDataHelper {
 public:
  // The first entry of the configured list with these keys.
  static std::optional<SurvivorLevel> GetLevelData(int levelFolder, int stage);
};

class SurvivorEventLevelLoader {
 public:
  static constexpr int kStageCount = 2;

  // Start-up hook: the level system asks here for the files of any game type but the normal one.
  static void InitLevelDecider();
  static std::vector<std::string> CustomLevelLoaderDelegate();
  // "MainLevels{folder}/level{real index}-{stage}.txt" for the current main level; stage 1 or 2.
  static std::string GetLevelPath(int stage);
  // The stage slots of the last load: [0, 1].
  static const std::vector<int>& CurrentStages();
};

}  // namespace lark::features
