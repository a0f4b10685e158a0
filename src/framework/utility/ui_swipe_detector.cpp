/*
 * Measures how far the pointer has gone from where it was pressed and raises the event of the
 * longer axis.
 */
#include "framework/utility/ui_swipe_detector.h"

#include "engine/input/viewport.h"

namespace lark::inline framework {

void UISwipeDetector::OnPointerDown(const PointerEvent& event) {
  _isSwiped = false;
  _startPosition = event.screen;
}

bool UISwipeDetector::WantsDrag(Vec2 direction) const {
  // A tie counts as vertical, as it does in Detect.
  if (std::abs(direction.x) > std::abs(direction.y))
    return onSwipeLeft.HasSubscribers() || onSwipeRight.HasSubscribers();
  return onSwipeUp.HasSubscribers() || onSwipeDown.HasSubscribers();
}

void UISwipeDetector::Detect(Vec2 position) {
  if (_isSwiped && shouldPointerDownBeforeSwipe) return;
  const Vec2 delta = position - _startPosition;
  // The width sets the threshold for both axes: a screen 1000 wide and a factor of 10 need more
  // than 100.
  if (glm::length(delta) <= Viewport::Size().x / swipeThresholdFactor) return;
  _isSwiped = true;
  if (std::abs(delta.x) > std::abs(delta.y)) {
    (delta.x < 0 ? onSwipeRight : onSwipeLeft).Raise();
  } else {
    (delta.y < 0 ? onSwipeUp : onSwipeDown).Raise();
  }
}

}  // namespace lark::inline framework
