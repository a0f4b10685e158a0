#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  float delta = 0;
  float unscaledDelta = 0;
  float scale = 1;
  double now = 0;
  double unscaledNow = 0;
  std::int64_t frame = 0;
};

}  // namespace

float Time::Delta() { return RunState<State>().delta; }
double Time::Now() { return RunState<State>().now; }
float Time::UnscaledDelta() { return RunState<State>().unscaledDelta; }
double Time::UnscaledNow() { return RunState<State>().unscaledNow; }
float Time::Scale() { return RunState<State>().scale; }
void Time::SetScale(float scale) { RunState<State>().scale = std::max(scale, 0.0f); }
std::int64_t Time::Frame() { return RunState<State>().frame; }

void Time::Advance(float seconds) {
  State& state = RunState<State>();
  state.unscaledDelta = seconds;
  state.delta = seconds * state.scale;
  state.unscaledNow += state.unscaledDelta;
  state.now += state.delta;
  ++state.frame;
}

Due Due::At(double time) {
  const double scale = Time::Scale();
  if (scale <= 0) return time <= Time::Now() ? NextFrame() : Never();
  return Due(Time::UnscaledNow() + (time - Time::Now()) / scale);
}

std::int64_t Due::FramesAway(float seconds) const {
  if (IsNever()) return kNeverFrames;
  if (IsNextFrame() || !(seconds > 0)) return 1;
  // A frame's length is summed as a float, so a count that comes out a hair above a whole number may be that number.
  constexpr double kSlack = 1e-4;
  const double frames = std::ceil((_unscaled - Time::UnscaledNow()) / seconds - kSlack);
  constexpr double kFar = 1e15;  // frames: 500 million years
  if (!(frames > 1)) return 1;   // and a time that is not a number
  return frames >= kFar ? kNeverFrames : static_cast<std::int64_t>(frames);
}

}  // namespace lark::inline engine
