#pragma once

#include <string>

#include "framework/levels/level_type.h"

namespace lark::inline framework {

// Keys that the parameters of level events share.
namespace GameParameters {
inline constexpr const char* LevelType = "level_type";
inline constexpr const char* LevelTime = "level_time_secs";
inline constexpr const char* PlaySeconds = "play_time_secs";
inline constexpr const char* CompleteType = "complete_type";
}  // namespace GameParameters

namespace GameParametersStaged {
inline constexpr const char* StageIndex = "stage_index";
inline constexpr const char* StageCount = "stage_count";
inline constexpr const char* StageTimes = "stage_times";
}  // namespace GameParametersStaged

// The values of GameParameters::CompleteType.
namespace GameEndType {
inline constexpr const char* Success = "success";
inline constexpr const char* Fail = "fail";
inline constexpr const char* Skip = "skip";
inline constexpr const char* SideSkip = "side_skip";
inline constexpr const char* Quit = "quit";
inline constexpr const char* Restart = "restart";
}  // namespace GameEndType

// The game type of the level in play, for modules that need nothing else of the level controller.
class GameControllerData {
 public:
  // Normal outside the game scene.
  static GameType GetActiveGameType();
  static void SetActiveGameType(GameType gameType);
  // For purchase sources. It follows the level started last, also after that level has been left.
  static std::string GetSourcePrefix();
};

}  // namespace lark::inline framework
