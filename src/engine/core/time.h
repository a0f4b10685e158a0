// Game time, in seconds. It moves only when a frame is stepped; the wall clock is a platform service.
#pragma once

#include <cstdint>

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

}  // namespace lark::inline engine
