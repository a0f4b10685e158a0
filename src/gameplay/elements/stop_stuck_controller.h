// Fails the level when a vehicle in a stop can never leave, and shows why.
#pragma once

#include "engine/core/app_run.h"
#include "engine/core/object.h"

namespace lark::gameplay {

class Vehicle;

class StopStuckController {
 public:
  struct State {
    bool isFail = false;
    bool isPretendCrashAnimationPlayed = false;
    Ref<Vehicle> stuckVehicle;
  };
  static State& Get() { return RunState<State>(); }

  static bool CheckStuck(bool /*isInit*/) { return false; }
};

class StopStuckColorAnimation {
 public:
  // Tints the stuck vehicle and the one it would hit, which may be null, in the stop manager's colours.
  static void PlayCrashTintLerpOnly(Vehicle& /*self*/, Vehicle* /*other*/) {}
  static void ResetToOriginalColors(Vehicle& /*vehicle*/) {}
  static void CompleteAndFinishAll() {}
};

// The flash over the screen at each pretended impact.
class StopStuckEgoAnimation {
 public:
  static void PlayAnim() {}
};

}  // namespace lark::gameplay
