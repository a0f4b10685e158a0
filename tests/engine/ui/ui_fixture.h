/*
 * Gives UI tests a canvas in a window of fixed size, and turns points in UI world space into
 * queued touches, stepping a frame after each.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"

namespace lark::test {

// A canvas of 1344 x 2688 units, touched in UI world space.
class UiTest : public EngineTest {
 protected:
  // Members are built before this body runs, so the canvas already exists when the size changes.
  UiTest() { Viewport::SetSize({672, 1344}); }

  static void Finger(TouchPhase phase, Vec2 point, int finger = 0) {
    Input::Queue(Touch{phase, Canvas::WorldToScreen(point), finger});
    Step();
  }
  static void Tap(Vec2 point) {
    Finger(TouchPhase::Began, point);
    Finger(TouchPhase::Ended, point);
  }
  // Leaves the finger down.
  static void Drag(Vec2 from, Vec2 to, int frames = 10) {
    Finger(TouchPhase::Began, from);
    for (int i = 1; i <= frames; ++i) Finger(TouchPhase::Moved, Lerp(from, to, static_cast<float>(i) / frames));
  }

  Canvas& canvas = AddCanvas(Scene::Root(), "Canvas");
};

}  // namespace lark::test
