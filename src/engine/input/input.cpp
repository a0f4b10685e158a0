/*
 * Holds events back until a frame begins, so that the polled state stays the same throughout that
 * frame. BeginFrame moves the queue into the current list in order, and Track filters the touches
 * on the way. What the queries return, apart from IsBusy's look at the queue, is what that pass
 * left behind.
 */
#include "engine/input/input.h"

#include <utility>
#include <vector>

#include "engine/core/app_run.h"

namespace lark::inline engine {
namespace {

struct State {
  std::vector<InputEvent> queued, current;
  std::optional<int> finger;
  std::optional<Vec2> began;
  Vec2 position{0};
};

// Follows the one finger that counts, and tells whether the touch is part of its gesture.
bool Track(State& state, const Touch& touch) {
  if (state.finger && touch.finger != *state.finger) return false;
  state.position = touch.position;
  if (touch.phase == TouchPhase::Began) {
    state.finger = touch.finger;
    // Keeps the first start when a quick tap is followed by another in the same frame.
    if (!state.began) state.began = touch.position;
    return true;
  }
  // Read before the reset, so the event that lifts the finger still passes; a move with no finger
  // down only updates the position.
  const bool wasDown = state.finger.has_value();
  if (touch.phase != TouchPhase::Moved) state.finger.reset();
  return wasDown;
}

}  // namespace

void Input::Queue(InputEvent event) { RunState<State>().queued.push_back(std::move(event)); }

void Input::BeginFrame() {
  State& state = RunState<State>();
  state.began.reset();
  state.current.clear();
  for (InputEvent& event : state.queued) {
    const auto* touch = std::get_if<Touch>(&event);
    if (!touch || Track(state, *touch)) state.current.push_back(std::move(event));
  }
  state.queued.clear();
}

bool Input::IsBusy() {
  const State& state = RunState<State>();
  return !state.queued.empty() || state.finger;
}

std::span<const InputEvent> Input::Events() { return RunState<State>().current; }

std::optional<Vec2> Input::TouchBegan() { return RunState<State>().began; }

bool Input::IsTouching() { return RunState<State>().finger.has_value(); }

Vec2 Input::PointerPosition() { return RunState<State>().position; }

}  // namespace lark::inline engine
