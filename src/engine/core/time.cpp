#include "engine/core/time.h"

#include <algorithm>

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

}  // namespace lark::inline engine
