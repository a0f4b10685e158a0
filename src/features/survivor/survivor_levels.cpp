/*
 * Supplies the boards of a survivor run: it gives the level system a loader that lists one path
 * per stage and remembers the stages listed, and it looks up a stage's move count in the
 * configured JSON.
 */
#include "features/survivor/survivor_levels.h"

#include "engine/core/app_run.h"
#include "engine/core/json.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"

namespace lark::features {
namespace {

struct State {
  std::vector<int> currentStages;
};

}  // namespace

// The first entry matching both numbers wins. A member missing from an entry ahead of the match
// throws; the entry is not skipped.
std::optional<SurvivorLevel> SurvivorLevelDataHelper::GetLevelData(int levelFolder, int stage) {
  for (const Json& entry : ConfigSystem::GetJson(ConfigKeys::SurvivorLevelsJson).at("Levels")) {
    const SurvivorLevel level{entry.at("LevelFolder").get<int>(), entry.at("Level").get<int>(),
                              entry.at("MoveCount").get<int>()};
    if (level.LevelFolder == levelFolder && level.Level == stage) return level;
  }
  return std::nullopt;
}

void SurvivorEventLevelLoader::InitLevelDecider() {
  LevelAddressableHelper::SetCustomLevelLoader(CustomLevelLoaderDelegate);
}

std::vector<std::string> SurvivorEventLevelLoader::CustomLevelLoaderDelegate() {
  std::vector<int>& stages = RunState<State>().currentStages;
  // Cleared first, so a repeated load does not add to the previous list. Stages are kept from 0
  // while files are numbered from 1: slot 0 goes with the path ending in "-1.txt".
  stages.clear();
  std::vector<std::string> paths;
  for (int slot = 0; slot < kStageCount; ++slot) {
    stages.push_back(slot);
    paths.push_back(GetLevelPath(slot + 1));
  }
  return paths;
}

std::string SurvivorEventLevelLoader::GetLevelPath(int stage) {
  return fmt::format("MainLevels{}/level{}-{}.txt", LevelHelper::GetLevelFolderValue(),
                     LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex()), stage);
}

const std::vector<int>& SurvivorEventLevelLoader::CurrentStages() { return RunState<State>().currentStages; }

}  // namespace lark::features
