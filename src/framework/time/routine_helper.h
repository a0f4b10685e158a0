#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace lark::inline framework {

// Later calls for static modules. They belong to the app run and survive scene loads, so an action that touches a
// scene object must be made with that object's Bind.
class RoutineHelper {
 public:
  // In scaled game time.
  static void RunAfterDelay(Action action, float seconds);
  // With no frames to wait, the action runs inside the call.
  static void DoWithFrameDelay(int frameDelay, Action action);
  // Runs the action on every following frame (not every second: that is TimerHelper), for the rest of the run. `due`,
  // where given, says when the action next has work, so that the frames between may be left unstepped; without it,
  // the action keeps every frame stepped.
  static void RegisterToTimer(Action action, std::function<Due()> due = {});
};

}  // namespace lark::inline framework
