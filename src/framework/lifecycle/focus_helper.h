#pragma once

#include "engine/core/event.h"

namespace lark::inline framework {

// The app going to the background and coming back. Despite the names these follow pause and resume: a mere change of
// input focus raises nothing.
class FocusHelper {
 public:
  // Start-up hook.
  static void Init();

  static Event<>& OnFocusLost();
  static Event<>& OnFocusGained();
};

}  // namespace lark::inline framework
