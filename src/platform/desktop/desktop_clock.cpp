/*
 * Tells the time either from the system or from a count of frames, with a shift added in both
 * cases. Set and Advance change only that shift and the count, never the system's clock. The
 * script goes through the same two methods.
 */
#include "platform/desktop/desktop_clock.h"

#include <chrono>
#include <ctime>

namespace lark::platform {
namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

DateTime DesktopClock::UtcNow() const {
  // From the count of frames, because one frame is not a whole number of ticks.
  if (_stepped) {
    // Multiplies before dividing, so rounding does not add up: 60 frames are exactly one second,
    // and 90 frames give 10:00:01.5.
    return DateTime::FromUnixSeconds(kSteppedStart) + TimeSpan{_frames * TimeSpan::kTicksPerSecond / kFramesPerSecond} +
           _shift;
  }
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return DateTime::UnixEpoch() + TimeSpan{sinceEpoch.count()} + _shift;
}

TimeSpan DesktopClock::ZoneOffset(DateTime utc) const {
  // A zone that was set wins in both modes. Without one the stepped clock is in UTC, so its
  // results do not depend on the machine.
  if (_zone || _stepped) return _zone.value_or(TimeSpan{});
  const std::time_t seconds = utc.UnixSeconds();
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset is the one in force at the given moment, so it follows daylight saving time. It is
  // positive east of UTC.
  return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
}

void DesktopClock::Set(DateTime utc) {
  // Must come before UtcNow is read. Otherwise the difference would count frames that are then
  // removed: after 120 frames the clock would end up 2 seconds early.
  _frames = 0;
  Advance(utc - UtcNow());
}

void DesktopClock::Script(ScriptKeys& keys) {
  double number = 0;
  if (keys.Read("utc", number)) Set(DateTime::UnixEpoch() + TimeSpan::FromSeconds(number));
  if (keys.Read("zone_minutes", number)) SetZone(TimeSpan::FromMinutes(number));
  // Applied after "utc", so both in one script add up: 1000 and 60 give 1060.
  if (keys.Read("advance_seconds", number)) Advance(TimeSpan::FromSeconds(number));
}

Json DesktopClock::Report() {
  return {{"utc", UtcNow().UnixSeconds()}, {"zone_minutes", ZoneOffset(UtcNow()).WholeSeconds() / 60}};
}

}  // namespace lark::platform
