// Hyper-charge: a power-up charged by won levels. Every win from the open level on adds one to a stored count, which is
// not a streak: a loss while charging leaves it alone. At twelve it switches on and stays on until a level is lost
// while it is on (quit, retried, or the end-game offer refused) or the app is killed inside a level. While it is on,
// every level opens with a lightning strike on the board, during which the board takes no taps; no rule of play
// changes.
//
// The menu's button, the play button and the flow step meet on Events(): the step asks the button to fill, the button
// says when it has, and the activation screen says when its flight has reached the play button.
#pragma once

#include "features/power_up/power_up.h"

namespace lark::features {

class HyperChargeHelper {
 public:
  static constexpr int kMaxWinCount = 12;
  // The name of its level-fail and quit warnings.
  static constexpr const char* kWarningType = "HyperCharge";

  // Start-up hook.
  static void Initialize();
  static PowerUpRules& Rules();

  // Off while the configuration says so and through the first levels.
  static bool IsEnable();
  static int OpenLevel();

  // The stored count, which goes on growing past twelve.
  static int CumulativeWinCount();
  static int WinCount();
  static bool IsOpen();
  static bool IsHyperChargeActive();
  static void SetHyperChargeWinCount(int count);
  static int TotalActivationCount();
  static void ResetWinCount() { SetHyperChargeWinCount(0); }

  static bool IsWarningExist();
  // The one-shot permission to introduce the power-up in the flow after a level; asking spends it.
  static bool ShouldShowScreenFlow();
  static bool ShouldPlayProgressAnimation();
  static bool ShouldShowActivationScreenFlow();

  // At the start of a level: strikes the board while the power-up is on.
  static void EnableHyperChargeIfNeeded();

  static PowerUpEvents& Events();
};

// After a level: introduces the hyper-charge, or fills its button and announces the activation.
class HyperChargeFlowItem final : public PowerUpFlowItem {
 public:
  explicit HyperChargeFlowItem(bool afterWin);
};

}  // namespace lark::features
