#pragma once

#include "engine/core/date_time.h"

namespace lark::features {

// The clocks of the energy rules; the amount itself is in the inventory. A time that was never set is DateTime().
struct EnergyTimers {
  static constexpr DateTime kNever{3'155'378'975'999'999'999};  // The last moment of the year 9999.

  DateTime nextRefillTime;
  DateTime nextRWAvailableTime;
  DateTime rwDate;  // The UTC day for which `dailyRWCount` was handed out.
  int dailyRWCount = 0;
};

class EnergyPersistenceHelper {
 public:
  static bool IsFirstRun();
  static void MarkAsInitialized();

  static EnergyTimers Load();
  static void Save(const EnergyTimers& timers);
};

}  // namespace lark::features
