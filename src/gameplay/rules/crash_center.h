#pragma once

#include "engine/core/app_run.h"

namespace lark::gameplay {

// The crash under way, of which there is at most one.
struct CrashCenter {
  bool crashInProgress = false;  // From the tap that is bound to crash. The move's processing waits for its end.
  bool crashExists = false;      // From the first contact. No taps are taken.

  static CrashCenter& Get() { return RunState<CrashCenter>(); }
  static void Init() { Get() = {}; }
};

}  // namespace lark::gameplay
