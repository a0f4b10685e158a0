// A short message above everything, which fades by itself and takes no touches.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

class OverlayWarning : public Component {
 public:
  // Its node gets its looks here.
  static OverlayWarning& Create(Node& canvas);

  void ShowTextWarning(std::string text);
  void OnAnimationEnd();

 private:
  Text* _warningText = nullptr;
  Tween _animation;
};

class OverlayWarningHelper {
 public:
  // Replaces a warning that is still showing.
  static void ShowTextWarning(std::string text);
};

}  // namespace lark::inline framework
