#include "framework/telemetry/fps_counter.h"

#include <algorithm>

#include "engine/core/time.h"

namespace lark::inline framework {
namespace {

// Rounded down, but 60 frames of a float's 1/60 s are not to be reported as 59.
int Rate(double frames, double seconds) {
  constexpr double kTolerance = 1e-3;
  return seconds > 0 ? static_cast<int>(std::min(frames / seconds + kTolerance, 1e6)) : 0;
}

}  // namespace

FpsCounter::FpsCounter() : _startTime(Time::Now()), _startFrame(Time::Frame()) {
  _routine = Routines::Start(this, WatchFrames());
}

void FpsCounter::Stop() { _routine.Stop(); }

FpsData FpsCounter::Data() const {
  return {Rate(static_cast<double>(Time::Frame() - _startFrame), Time::Now() - _startTime), Rate(1, _maxFrameTime)};
}

Task FpsCounter::WatchFrames() {
  while (true) {
    // A frame left unstepped is as long as the one stepped after it.
    _maxFrameTime = std::max(_maxFrameTime, Time::Delta());
    co_await NextSteppedFrame();
  }
}

}  // namespace lark::inline framework
