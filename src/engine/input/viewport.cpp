#include "engine/input/viewport.h"

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  Vec2 size{540, 1170};
  Event<> onResized;
};

}  // namespace

Vec2 Viewport::Size() { return RunState<State>().size; }

void Viewport::SetSize(Vec2 pixels) {
  State& state = RunState<State>();
  // A minimised window reports no size; the layout it had is the best one to keep.
  if (pixels == state.size || pixels.x <= 0 || pixels.y <= 0) return;
  state.size = pixels;
  state.onResized.Raise();
}

Event<>& Viewport::OnResized() { return RunState<State>().onResized; }

}  // namespace lark::inline engine
