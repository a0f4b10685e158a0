// A ladder of stages: every won level climbs one, and a lost or abandoned level falls back to the first. The stage
// multiplies a level's trophies and adds to its moves. The flags here tell the menu's wheel what it has yet to play.
#pragma once

#include <optional>

#include "engine/core/object.h"
#include "features/multiplier_platform/reward_data.h"

namespace lark::features {

class MultiplierPlatformHelper {
 public:
  // The key under which LevelStart carries the multiplier, when there is one.
  static constexpr const char* kStreakMultiplierParameter = "MultiplierPlatformStreakMultiplier";

  // Start-up hook.
  static void Init();

  static bool IsActive();

  // ---- The stage ----

  static int GetCurrentStreakCount();
  static bool IsMaxStreak();
  // Kept within 0 and the last stage.
  static void SetStreakCount(int value);
  // Wins count only once the wheel has appeared.
  static void AddStreak(int value);
  static void ResetStreak();

  // ---- What it brings ----

  static const std::vector<MultiplierPlatformRewardData>& TryGetAllStreakRewards();
  static std::optional<MultiplierPlatformRewardData> TryGetCurrentStageStreakRewardData();
  // Doubled while the x2 item runs; none while the platform is off.
  static std::optional<int> TryGetCurrentStageStreakMultiplier();
  static std::optional<int> TryGetCurrentStageStreakMove();
  // The extra moves of the nearest stage, from this one down, that gives any.
  static int GetCurrentActiveMove();
  // The moves to add to the level that starts now; both callbacks run before there is an answer. A stage keeps giving
  // its moves while the platform is off, so the first stage must give none.
  static std::optional<int> TryGetStreakAdditionalMovePlayAnimation(const Action& onStarted, const Action& onCompleted);

  // ---- For the wheel and the screens ----

  static bool GetIntroScreenShown();
  static void SetIntroScreenShown(bool value);
  static bool GetAppearAnimationShown();
  static void SetAppearAnimationShown(bool value);
  static int GetBeforeFailStreakCount();
  static void SetBeforeFailStreakCount(int value);
  // Setting either of these two clears the other.
  static bool GetIsIncreaseAnimationPlay();
  static void SetIsIncreaseAnimationPlay(bool value);
  static bool GetIsResetAnimationPlay();
  static void SetIsResetAnimationPlay(bool value);
  static bool GetStage1IntroAnimationShown();
  static void SetStage1IntroAnimationShown(bool value);
  static bool GetStage3IntroAnimationShown();
  static void SetStage3IntroAnimationShown(bool value);
  // Set by the first win, whether the platform is on or not.
  static bool GetMultiplierPlatformIs1LevelCompleted();
  static void SetMultiplierPlatformIs1LevelCompleted(bool value);
  // While the wheel plays an animation it ignores drags.
  static bool& BlockInput();
};

}  // namespace lark::features
