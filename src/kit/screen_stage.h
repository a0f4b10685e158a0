// What the kit's frames know of the screen they stand on, so that the kit needs no screens.
#pragma once

#include "engine/core/event.h"

namespace lark::kit {

// A screen's component derives from this as well. A frame under it plays its closing beside the screen's node.
class ScreenStage {
 public:
  // Raised just before the screen disappears; the kit's closing motions start here.
  Event<> onHiding;

 protected:
  ~ScreenStage() = default;
};

}  // namespace lark::kit
