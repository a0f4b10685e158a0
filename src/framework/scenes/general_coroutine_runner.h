#pragma once

#include "engine/core/task.h"

namespace lark::inline framework {

// Runs the routines of static modules. They belong to the app run, so they go on across scene loads.
class GeneralCoroutineRunner {
 public:
  // The first step runs inside the call.
  static Routine Run(Task routine) { return Routines::Start(Owner::App(), std::move(routine)); }

  // Answers whether there was a run to stop.
  static bool TryStop(const Routine& handle) {
    const bool wasRunning = handle.IsRunning();
    handle.Stop();
    return wasRunning;
  }
};

}  // namespace lark::inline framework
