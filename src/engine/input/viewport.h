#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace lark::inline engine {

// The part of the window that shows the game. A screen point is in its pixels, from the bottom-left corner, y up.
class Viewport {
 public:
  static Vec2 Size();
  // Called by the window and the driver.
  static void SetSize(Vec2 pixels);
  static Event<>& OnResized();
};

}  // namespace lark::inline engine
