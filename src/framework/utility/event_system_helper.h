#pragma once

#include "engine/ui/pointer.h"

namespace lark::inline framework {

class EventSystemHelper {
 public:
  // Switches all input to the UI. A scene load switches it on again; whoever switches it off and then does not load a
  // scene must do that themselves.
  static void ToggleAllInput(bool status) { Pointer::SetEnabled(status); }
};

}  // namespace lark::inline framework
