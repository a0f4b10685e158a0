#pragma once

#include <functional>

#include "engine/core/app_run.h"
#include "engine/core/event.h"

namespace lark::services {

// How the menu reaches the survivor event without knowing it. Level play has an adapter of its own.
class SurvivorAdapter {
 public:
  // Whether the play button starts the current level as the event's run; the event answers. Without it, a level of
  // any type is played as an ordinary level.
  static std::function<bool()>& IsRunOn() { return RunState<State>().isRunOn; }
  // The player starts the run; the event loads the game behind a transition of its own.
  static Event<>& OnPlayButtonClick() { return RunState<State>().onPlayButtonClick; }

 private:
  struct State {
    std::function<bool()> isRunOn = [] { return false; };
    Event<> onPlayButtonClick;
  };
};

}  // namespace lark::services
