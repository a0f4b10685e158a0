#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/levels/level_order.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::inline framework {

// The level system's stored values, for the debug options and for migrations. The game goes through LevelHelper.
namespace LevelPersistedTypes {
inline const PersistedItem<int> MainLevelIndex{"MainLevelIndex", 1};
inline const PersistedItem<int> LastStartedLevelAttemptNumber{"LastStartedLevelAttemptNumber", 0};
inline const PersistedItem<int> LevelFolderSROverride{"LevelFolderSROverride", -1};
inline const PersistedItem<int> ForcedRealLevelIndex{"ForcedRealLevelIndex", -1};
// Counts real positions without wrapping.
inline const PersistedItem<int> LevelLoopCountIndex{"LevelLoopCountIndex", -1};
inline const PersistedItem<int> LastAttemptingLevelNameInLoopLevels{"LastAttemptingLevelNameInLoopLevels", -1};
inline const PersistedItem<bool> LastAttemptingLevelPlayed{"LastAttemptingLevelPlayed", true};
// True from a win until the next level starts.
inline const PersistedItem<bool> LastAttemptingLevelPlayedControl{"LastAttemptingLevelPlayedControl", false};
}  // namespace LevelPersistedTypes

// Decides which level the player plays. Progress is one number, the main level index, which starts at 1 and grows with
// every win, without end. The level order in force (see LevelAddressableHelper) maps it to a real index and so to a
// level. A new version of the order may move a player in the loop part elsewhere; from then on a stored forced index
// stands in for the main one. LevelHelper also counts attempts and adds the level fields to every analytics event.
class LevelHelper {
 public:
  // Start-up hook. It comes before every other LevelSuccess distributor, so those see the advanced index.
  static void Initialize();

  // The level of the last level start, as it was chosen then; it still names that level once a win has moved the
  // index on. Before any level has started in this run, the level the index names now.
  struct PlayedLevel {
    int mainIndex = 0;
    int realIndex = 0;
    LevelType type = LevelType::Normal;
    LevelCategory category = LevelCategory::Main;
  };
  static PlayedLevel GetPlayedLevel();

  static int GetLevelIndex();
  static void SetLevelIndex(int index);

  // These need a level order in force. They only read: what a lookup settles (a new version of the order accepted, a
  // forced index wrapped) is stored as a level starts.
  static int GetRealLevelIndex(int index);
  static LevelInfo GetLevelInfo(int index);
  static LevelType GetLevelType(int index);
  // Empty where the order has no level for the index: it ends before it and has no loop levels to go round.
  static std::optional<LevelType> TryGetLevelType(int index);
  // For the level map, which shows the natural order whatever is forced.
  static LevelType GetLevelTypeForSagaTrack(int levelIndex, bool isCurrentLevel);
  static int GetCoinAmountForLevel(int index);
  static int GetLevelMoves();
  static float GetLevelTime();
  // Completed passes through the loop levels.
  static int GetLoopCount();
  static int GetLevelLoopIndex();
  static std::vector<ElementOpenLevel> GetActiveElementsInLoop();

  // The level controller calls OnGameControllerAwake as a level starts: it settles the level played and counts the
  // attempt.
  static void OnGameControllerAwake(int index);
  static int GetLevelAttemptNumber();
  static std::string GetAttemptId();
  static void SetAttemptId();
  static int GetLastStartedMainLevelIndex();
  static void SetLastStartedMainLevelIndex(int index);
  static int GetActiveSessionPassedLevelCount();

  // Versions of the order.
  static int GetLevelDataVersion();
  static void SetLevelDataVersion(int version);
  static bool IsNewLevelDataVersionGreaterThanLocalVersion(int version);
  // Accepts a newer version, unless it comes with a force-play rule and no level has just been won.
  static bool CheckLevelDataVersion(int version);
  static bool GetIsLoopLevelsStarted();
  static void SetIsLoopLevelsStarted(bool state);
  static std::optional<int> TryGetForcedRealLevelIndex();
  // The two steps of a win. The first does nothing while no index is forced.
  static void TryIncreaseForcedRealLevelIndex();
  static void TryIncreaseLevelLoopCountIndex();
  // False only while the player finishes a loop level of the previous version; the real index then counts in the loop
  // levels alone.
  static bool LastAttemptingLevelPlayed();

  // Level folders.
  static int GetLevelFolderValue();
  static std::string GetLevelPath(int levelFolder);
  // The folder's order when the configuration carries it.
  static std::optional<LevelOrder> TryGetLevelDataConfig(int folder);

  // For the debug options.
  struct DebugInfo {
    std::string mainLevels;
    std::string levelName;
    std::string loopCount;
    int forcedLevelSuccessCount = 0;  // How many levels AddForcedLevelSuccess skips.
  };
  static DebugInfo& Debug();
  static void SetLoopCountSr();
  static void AddForcedLevelSuccess();

 private:
  static void ChoosePlayedLevel(int index);
};

}  // namespace lark::inline framework
