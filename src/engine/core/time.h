// Game time, in seconds. It moves only when a frame is stepped; the wall clock is a platform service.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lark::inline engine {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

class Time {
 public:
  // The length of this frame and the time since launch, both stretched by the time scale.
  static float Delta();
  static double Now();

  static float UnscaledDelta();
  static double UnscaledNow();

  static float Scale();
  static void SetScale(float scale);

  // The number of frames begun in this run.
  static std::int64_t Frame();

  // Called by the frame loop.
  static void Advance(float seconds);
};

// When something next needs a frame stepped: the next frame, a moment of game time, or never, until input or a
// message brings work. Every system that moves things answers with one, and the earliest of them is when the game
// must be stepped again; until then a host may leave the frames unstepped (see StepFrame).
class Due {
 public:
  static constexpr std::int64_t kNeverFrames = std::numeric_limits<std::int64_t>::max();

  static Due NextFrame() { return Due(-std::numeric_limits<double>::infinity()); }
  static Due Never() { return Due(std::numeric_limits<double>::infinity()); }
  // Game time, at the present time scale: never while that is 0.
  static Due At(double time);
  static Due AtUnscaled(double time) { return Due(time); }

  Due operator|(Due other) const { return Due(std::min(_unscaled, other._unscaled)); }
  Due& operator|=(Due other) { return *this = *this | other; }
  bool operator==(const Due&) const = default;
  bool IsNextFrame() const { return _unscaled == NextFrame()._unscaled; }
  bool IsNever() const { return _unscaled == Never()._unscaled; }

  // Which of the coming frames of `seconds` each must be stepped: 1 for the next, kNeverFrames for none. It may be one
  // frame early, never late; a frame stepped early only answers again.
  std::int64_t FramesAway(float seconds = kFrameSeconds) const;

 private:
  // A time that is not a number could be any: the next frame.
  explicit Due(double unscaled)
      : _unscaled(std::isnan(unscaled) ? -std::numeric_limits<double>::infinity() : unscaled) {}

  double _unscaled;  // unscaled game time
};

}  // namespace lark::inline engine
