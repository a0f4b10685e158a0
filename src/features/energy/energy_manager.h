// The rules of energy. The bar refills by steps up to its capacity, also while the app is closed; ads, coins and store
// bundles may fill it past that. Everything is worked out from stored times, and saved as it changes.
//
// The rules start by themselves as soon as EnergyHelper::IsEnabled holds, which may be in the middle of a run. Until
// then nothing refills and no event is raised.
#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "features/energy/energy_types.h"

namespace lark::features {

class EnergyManager {
 public:
  // Start-up hook.
  static void Init();

  static bool IsRunning();
  static int CurrentEnergy();
  static void SetCurrentEnergy(int amount);

  // Spends the cost of a level and flies it between the two places; `onCompleted` runs as it lands. With too little
  // energy it opens the screen that sells some and answers false.
  static bool TryConsumeEnergy(EnergyAnimationSource from, EnergyAnimationSource to, const std::string& source,
                               Action onCompleted);
  // Gives back what was paid for a level that turned out to be unplayable.
  static void RefundLevel();
  static void HandleShowEnergyScreen(const std::string& source);

  // ---- Gains ----

  static void GiveRWReward();
  // The caller has taken the coins.
  static void GiveCoinReward();
  // Shows a gain once no screen is open, or in a level at once. It replaces a gain that still waits.
  static void AddEnergyPendingAnimation(const EnergyPendingAnimation& animation);

  // ---- Refills for an ad ----

  static bool IsRWReady();
  static bool IsDailyLimitReached();
  // How many are left today.
  static int DailyRWCount();
  // Until the next one: the wait between two, or with the limit reached the time to midnight UTC.
  static TimeSpan RemainingRWTime();
  static void DailyRwReset();

  // ---- For the HUD and the screens; the ticks come once a second while their countdown runs ----

  static Event<int>& OnEnergyChanged();
  static Event<TimeSpan>& OnTimerTick();
  static Event<TimeSpan>& OnRWTimerTick();
  static Event<TimeSpan>& OnRWDailyResetTick();
  static Event<bool>& OnRWStatusChanged();
  static void EnergyChangedInvoke();
  // Raises the ticks and OnEnergyChanged now.
  static void RefreshUI();
};

}  // namespace lark::features
