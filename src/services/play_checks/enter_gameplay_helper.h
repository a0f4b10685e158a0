// The gates between the player and a level. Modules register a check from their start-up hook; whoever starts a level
// (the menu's play button, a retry) asks here first.
#pragma once

#include <functional>

#include "engine/core/object.h"

namespace lark::services {

class EnterGameplayHelper {
 public:
  // Start-up hook: registers the network check.
  static void Init();

  // `onFail` shows the screen that says why. A check stays for the run.
  static void AddPlayCheck(std::function<bool()> check, Action onFail, int priority);
  // Runs the checks, highest priority first and equal ones in the order added, up to the first that fails.
  static bool TryEnterGameplay();
};

}  // namespace lark::services
