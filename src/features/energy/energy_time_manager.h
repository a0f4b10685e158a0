#pragma once

#include <optional>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace lark::features {

// The clock of the energy rules, and beside it a server's time for whoever asks for that.
class EnergyTimeManager {
 public:
  // The game's clock, in whole seconds. The rules read only this.
  static DateTime GetSyncedTime();

  // Asks the backend settings' time address for its date, again and again until it gets one.
  static void StartSyncServerTimeRoutine();
  static bool IsTimeReady();
  static Event<>& OnServerTimeReady();
  // Throws until the time is ready.
  static DateTime GetServerTime();
};

// "Sat, 26 Dec 2026 12:58:43 GMT"
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace lark::features
