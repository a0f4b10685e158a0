// Fails the level when a vehicle in a stop can never leave (board/stuck.h says when that is), and shows why: the
// vehicle pretends to crash into what blocks it until the level is revived or left.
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
    Ref<Vehicle> stuckVehicle;  // Kept after the fail, for the revive.
  };
  static State& Get() { return RunState<State>(); }

  // After every catch by a stop and at the end of every drive. Of several stuck vehicles it reports the latest caught.
  static void CheckStuck();
  static void OnRevived();
};

// The red glow on the two vehicles of a pretended crash.
class StopStuckColorAnimation {
 public:
  // `other` may be null.
  static void PlayCrashTintLerpOnly(Vehicle& self, Vehicle* other);
  // Also for the vehicle that was tinted with it.
  static void ResetToOriginalColors(Vehicle& vehicle);
  static void CompleteAndFinishAll();
};

}  // namespace lark::gameplay
