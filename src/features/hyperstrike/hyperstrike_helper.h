// Hyperstrike: a power-up earned by won levels in total. Once the configured number of wins is reached it switches on,
// and an electric gun in the level's HUD fires a combo strike every few moves. It stays on until a level is lost while
// it is on (quit, retried, or the end-game offer refused) or the app is killed inside a level; then the count starts
// again. A loss before that costs nothing. The gun is only a show: it changes nothing on the board.
//
// The menu's button, the play button and the flow step meet on Events(), as for hyper-charge.
#pragma once

#include "features/power_up/power_up.h"

namespace lark::features {

class HyperstrikeHelper {
 public:
  // Start-up hook.
  static void Initialize();
  static PowerUpRules& Rules();

  static bool IsEnabled();
  static int OpenLevel();
  static int TargetStreak();
  static bool IsOpen();

  // Won levels counted since the last reset; not capped.
  static int CurrentStreak();
  static void SetCurrentStreak(int count);
  // The count has reached the target and the power-up is open.
  static bool IsHyperstrikeActive();
  static void ResetProgress() { SetCurrentStreak(0); }

  // The gun's tuning, which only the debug panel changes.
  static int ComboRequired();
  static float ComboDrainTime();
  static float LuckyStrikeRatio();
  static int LuckyStrikeShootCount();
  static bool IsLuckyStrikeTriggeredAtStart();

  // The one-shot permission to introduce the power-up in the flow after a level; asking spends it.
  static bool ShouldShowScreenFlow();
  static bool ShouldPlayProgressAnimation();
  static bool ShouldShowActivationScreenFlow();
  static bool ShouldShowFailWarning() { return IsHyperstrikeActive(); }

  static PowerUpEvents& Events();
};

// After a level: introduces the hyperstrike, or fills its button and announces the activation.
class HyperstrikeFlowItem final : public PowerUpFlowItem {
 public:
  explicit HyperstrikeFlowItem(bool isAfterWin);
};

}  // namespace lark::features
