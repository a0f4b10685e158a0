// Lives. Starting a level borrows one: a win gives it back, and quitting or refusing the end-game offer loses it. One
// grows back every half hour, also while the app is closed. While unlimited-life time runs, nothing is borrowed.
//
// The stock is the inventory's Life count. The player's amount is that plus the loan, which is kept in memory only, so
// an app killed inside a level has lost the life.
#pragma once

#include "engine/core/event.h"

namespace lark::features {

class LifeSystemHelper {
 public:
  static constexpr int kSecondsRequiredForLifeGain = 1800;
  static constexpr const char* kWarningType = "LoseLife";

  // Start-up hook: the initializer will call Initialize, so the lives' play check comes after those of the hooks.
  static void AddToInitializer();
  static void Initialize();

  // Switched on, and the open level is reached.
  static bool IsLifeSystemActive();
  static int MaxLife();
  static int GetLifeAmount();
  static bool IsLifeFull() { return GetLifeAmount() == MaxLife(); }
  static int GetMissingLifeAmount() { return MaxLife() - GetLifeAmount(); }
  static int GetSecondsRemainingForLifeGain();
  static bool HasUnlimitedLife() { return GetRemainingUnlimitedLifeTime() > 0; }
  static int GetRemainingUnlimitedLifeTime();
  // For each missing life.
  static int LifeCoinCost();

  // The play check, and the screen for when it fails.
  static bool CanEnterGameplay();
  static void OnFailedToEnterGameplay();
  // Whether losing or quitting the level costs a life.
  static bool DoesFailWarningExist();

  // The stock never passes the maximum.
  static void TryAddLife(int amount);
  // After every TryAddLife, even one that changed nothing.
  static Event<>& OnLifeGain();
};

}  // namespace lark::features
