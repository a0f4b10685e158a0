#pragma once

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "support/platform_test.h"

namespace lark::test {

// For widgets and screens tested apart from the game: real touches, at a rectangle's middle.
class TouchTest : public PlatformTest {
 protected:
  void Touch(TouchPhase phase, const UiComponent& target) {
    Input::Queue(engine::Touch{phase, Canvas::WorldToScreen(target.GetRect().WorldCenter())});
    Step();
  }
  void Tap(const UiComponent& target) {
    Touch(TouchPhase::Began, target);
    Touch(TouchPhase::Ended, target);
  }
};

}  // namespace lark::test
