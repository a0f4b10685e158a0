#pragma once

#include <string>
#include <vector>

#include "framework/levels/level_type.h"

namespace lark::inline framework {

// A challenge level is played outside the main progression: it has its own attempt count and winning it does not move
// the main level index. Whoever starts one passes LevelCategory and ChallengeLevelIndex as scene-load parameters; the
// mode lasts through retries and ends when the menu loads.
class ChallengeModeAdapter {
 public:
  // Start-up hook. It comes after the menu flow's, which must still see a challenge level as one when the menu loads.
  static void Initialize();

  static bool IsEnable();
  static bool IsChallengeMode();
  static LevelCategory GetLevelCategory();
  static void SetLevelCategory(LevelCategory category);
  static int GetChallengeLevelIndex();
  static void SetChallengeLevelIndex(int index);
  static int LevelIndexOffset();

  // Called by the level controller as a level starts, before the level system hears of it.
  static void OnGameControllerAwake();
  static int GetCurrentAttemptNumber();
  static void ResetAttemptData();

  static std::vector<std::string> GetAnalyticsKeys();

  // For the debug options, the only way into a challenge so far.
  static void StartChallenge(int index);
};

}  // namespace lark::inline framework
