#pragma once

#include "engine/core/object.h"

namespace lark::inline framework {

// The global tick, once per second of scaled game time. Timed items, refills and countdowns hang on it.
class TimerHelper {
 public:
  // Start-up hook, run after the first scene has loaded. The first tick comes a second later.
  static void Init();

  // The action runs at every tick until its owner goes or is unregistered.
  static void RegisterToTimer(Owner owner, Action action);
  static void UnregisterFromTimer(Owner owner);
};

}  // namespace lark::inline framework
