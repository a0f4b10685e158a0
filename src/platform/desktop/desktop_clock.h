#pragma once

#include <optional>

#include "platform/clock.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// The system's clock and zone, or a stepped clock: that starts at kSteppedStart in UTC and moves 1/60 s a frame.
// Script: "utc" (Unix seconds), "zone_minutes", "advance_seconds".
class DesktopClock final : public WallClock, public StandIn {
 public:
  // Wednesday 2025-06-04 10:00 UTC: far from the end of a day, a week and a month.
  static constexpr std::int64_t kSteppedStart = 1'749'031'200;

  explicit DesktopClock(bool stepped) : _stepped(stepped) {}

  DateTime UtcNow() const override;
  TimeSpan ZoneOffset(DateTime utc) const override;

  void Set(DateTime utc);
  void Advance(TimeSpan span) { _shift += span; }
  void SetZone(TimeSpan offset) { _zone = offset; }

  void BeginFrame() override { ++_frames; }
  void SkipFrames(std::int64_t count) override { _frames += count; }
  void Script(ScriptKeys& keys) override;
  Json Report() override;

 private:
  const bool _stepped;
  std::int64_t _frames = 0;
  TimeSpan _shift;
  std::optional<TimeSpan> _zone;
};

}  // namespace lark::platform
