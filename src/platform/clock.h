#pragma once

#include "engine/core/date_time.h"
#include "platform/services.h"

namespace lark::platform {

// The device's date and time. The player can set it, so it may jump either way. Game rules read DateTimeUtils, which
// adds the debug offset.
class WallClock {
 public:
  virtual ~WallClock() = default;

  virtual DateTime UtcNow() const = 0;
  // Local time minus UTC at that moment.
  virtual TimeSpan ZoneOffset(DateTime utc) const = 0;

  DateTime ToLocal(DateTime utc) const { return utc + ZoneOffset(utc); }
  DateTime LocalNow() const { return ToLocal(UtcNow()); }
};

inline WallClock& Clock() { return Services::Get<WallClock>(); }

}  // namespace lark::platform
