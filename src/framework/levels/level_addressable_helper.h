#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/levels/level_order.h"

namespace lark::inline framework {

// Loads level data as a scene load begins: the level order for the menu, and also
// the current level's text for the game. Both live in numbered folders, at addresses such as
// "MainLevels99/level_data.json" and "MainLevels99/level57.txt". A folder that cannot be had, or whose order is
// damaged, gives way to the levels that the game packs; only when those cannot be had either does the scene not start,
// and the player is offered a retry.
class LevelAddressableHelper {
 public:
  // Given the main level index, the folder to play this level from instead of the usual one.
  using LevelFolderDecider = std::function<std::optional<int>(int level)>;
  // The addresses of the level files that a game type other than Normal needs.
  using CustomLevelLoader = std::function<std::vector<std::string>()>;

  // Start-up hook.
  static void AddToInitializer();
  static void SetLevelFolderDecider(LevelFolderDecider decider);
  static void SetCustomLevelLoader(CustomLevelLoader loader);

  // The level order in force. Throws before the first has been loaded.
  static const LevelOrder& LevelsData();
  static bool HasLevelsData();
  static void SetLevelsData(LevelOrder order);

  // The text of the level file loaded last, and its address.
  static const std::string& LevelDataString();
  static const std::string& LevelDataKey();
  // The custom loader's texts, by address; one that could not be found is missing.
  static const std::map<std::string, std::string>& CustomLevelDataStrings();

  // A survivor stage's level file from the packed assets, past the content catalogue. Throws when there is none.
  // LevelDataBase::FromJson reads it.
  static Json GetSurvivorLevelData(int levelFolder, int stage);

  // The "level_folder" of analytics events: the address of the level in play.
  static std::string GetLevelFolderPathAnalytics();
};

// Picks the folder of a level that should not come from the usual one.
class LevelFolderDesicederGame {
 public:
  // Start-up hook.
  static void InitLevelDecider();
  // Folder 1 for a player who has passed an element's introduction without seeing it; else, with random distribution
  // on, the usual folder's twin for every other attempt at the early levels.
  static std::optional<int> LevelFolderDecider(int level);
  // A debug option.
  static bool& LevelFolderDeciderEnabled();
};

}  // namespace lark::inline framework
