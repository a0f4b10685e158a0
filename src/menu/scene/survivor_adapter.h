#pragma once

#include "engine/core/app_run.h"
#include "engine/core/event.h"

namespace lark::menu {

// How the menu reaches the survivor event without knowing it. Level play has an adapter of its own.
class SurvivorAdapter {
 public:
  // The player starts a survivor level; the event loads the game behind a transition of its own.
  static Event<>& OnPlayButtonClick() { return RunState<State>().onPlayButtonClick; }

 private:
  struct State {
    Event<> onPlayButtonClick;
  };
};

}  // namespace lark::menu
