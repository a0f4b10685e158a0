// Energy pays for attempts: from its open level on, starting a level from the menu or retrying one costs some. This is
// the gate that every caller asks first, and the tunables; EnergyManager has the rules.
#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace lark::features {

class EnergyHelper {
 public:
  // The pause between the landing of spent energy and the start of the level.
  static constexpr float kDelayedCallDuration = 0.5f;

  // Start-up hook: notes the level at which this install first met the module.
  static void Init();

  // Switched on, and the open level is reached.
  static bool IsEnabled();
  static bool IsPerLevelEnergyCostOne();
  static int GetStartingEnergyCount();

  // The player had got somewhere before the game had energy.
  static bool IsExistUser();
  // Only such a player is told about it, once.
  static bool IsExistPopUpDue();
  static void MarkAsExistPopUpShown();

  // "04:30"
  static std::string FormatCountdown(TimeSpan remaining);
  // "05h 12m", or below an hour "12m 30s".
  static std::string FormatHms(TimeSpan remaining);
};

// Keep the two intervals under an hour, which is as far as their countdowns go.
class EnergyConfigHelper {
 public:
  static int CostPerLevel();
  static int BarCapacity();
  static TimeSpan RefillInterval();
  static int RefillIntervalAmount();

  // Refills for a rewarded ad. An interval of zero means no wait between them.
  static bool RWDailyLimitEnabled();
  static int RWCountPerDay();
  static TimeSpan RWRefillInterval();
  static int RWRefillGainAmount();

  // On, energy is sold for coins; off, in store bundles.
  static bool IsCoinPurchaseScreenEnabled();
  static int CoinPurchaseCoinAmount();
  static int CoinPurchaseEnergyAmount();
  static bool AreBundlesSold();
};

}  // namespace lark::features
