// How touches reach components. A touch lands on the topmost graphic or control under it, and goes from there up the
// tree to the first PointerHandler; off the UI, the world picker may name a node instead.
#pragma once

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace lark::inline engine {

class Node;

struct PointerEvent {
  Vec2 screen{0};
  Vec2 world{0};  // UI world space.
  Vec2 delta{0};  // In canvas units, since the last event of a drag.
};

// Mixed into a component. On a UI node, the whole rectangle can be touched with or without a graphic. Up, then Click,
// then Exit follow a release.
class PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  // Wherever the finger lifts, and also when a drag takes the touch over.
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the same handler.
  virtual void OnPointerClick(const PointerEvent&) {}
  // Once a press: the finger slid off or lifted.
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PointerHandler() = default;
};

// Mixed into a component. It takes over a touch that began on or below its node once the finger has travelled a bit.
class DragHandler {
 public:
  // Declining lets a handler further up have the drag.
  virtual bool WantsDrag(Vec2 direction) const = 0;
  // A finger came down, and may yet turn out to tap.
  virtual void OnDragPossible() {}
  virtual void OnDragBegin(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnDragEnd(const PointerEvent&) {}
  virtual void OnWheel(float /*notches*/) {}

 protected:
  ~DragHandler() = default;
};

class Pointer {
 public:
  // Whether a touch there would land on the UI.
  static bool IsOverUi(Vec2 screenPoint);

  // The switch for all pointer and keyboard input to the UI. The next scene starts with it on.
  static bool IsEnabled();
  static void SetEnabled(bool enabled);

  // Names the node of the 3D world at a screen point, usually by a ray cast, for as long as `owner` lives.
  static void SetWorldPicker(Owner owner, std::function<Node*(Vec2 screenPoint)> pick);

  // The handler that a touch there would press now, if any.
  static PointerHandler* HandlerAt(Vec2 screenPoint);

  // Called by the frame loop.
  static void Dispatch();
};

}  // namespace lark::inline engine
