// The UI as a whole, for the renderer and the driver. To build a screen, include engine/ui/widgets.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace lark::inline engine {

class Button;
class DrawList;

class Ui {
 public:
  struct ReachableButton {
    Button* button = nullptr;
    Vec2 screenPoint{0};  // A touch here presses it.
  };

  // Appends every canvas, in screen pixels.
  static void Draw(DrawList& list);

  // Both from back to front. The buttons that a touch would reach and that would answer it:
  static std::vector<ReachableButton> ReachableButtons();
  // and the texts that are on screen and not faded out, without markup.
  static std::vector<std::string> VisibleTexts();
};

}  // namespace lark::inline engine
