#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace lark::inline framework {

// Tells swipes on a UI element. Each event is named for the side that the finger comes from: a finger moving left
// raises onSwipeRight.
class UISwipeDetector : public Component, public PointerHandler, public DragHandler {
 public:
  Event<> onSwipeLeft;
  Event<> onSwipeRight;
  Event<> onSwipeUp;
  Event<> onSwipeDown;

  // One swipe a press; otherwise one for every move past the threshold.
  bool shouldPointerDownBeforeSwipe = true;
  // A swipe is longer than the screen's width divided by this.
  float swipeThresholdFactor = 10;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override { Detect(event.screen); }
  // Takes only drags along an axis that someone listens to, so that a panel of pages that swipe sideways still lets
  // the scroll view around it have an upward drag.
  bool WantsDrag(Vec2 direction) const override;
  void OnDrag(const PointerEvent& event) override { Detect(event.screen); }

 private:
  void Detect(Vec2 position);

  Vec2 _startPosition{0};
  bool _isSwiped = false;
};

}  // namespace lark::inline framework
