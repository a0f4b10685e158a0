#pragma once

#include "engine/core/object.h"

namespace lark::inline framework {

// Later calls for static modules. They belong to the app run and survive scene loads, so an action that touches a
// scene object must be made with that object's Bind.
class RoutineHelper {
 public:
  // In scaled game time.
  static void RunAfterDelay(Action action, float seconds);
  // With no frames to wait, the action runs inside the call.
  static void DoWithFrameDelay(int frameDelay, Action action);
  // Runs the action on every following frame (not every second: that is TimerHelper), for the rest of the run.
  static void RegisterToTimer(Action action);
};

}  // namespace lark::inline framework
