/*
 * Slides a content rectangle behind a mask along one axis. Code, drags, the wheel and the coasting
 * in LateUpdate all reach the content through MoveTo, which also calls OnScrolled.
 * SetScrollPosition clamps and stops the motion, whereas a drag calls MoveTo directly and may pass
 * an end; LateUpdate then springs back. The content exists only from OnAttached on.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace lark::inline engine {
namespace {

// Rates are per second: a value falls to 1/e in 1/rate seconds.
constexpr float kCoastDrag = 2.5f;
constexpr float kOvershootDrag = 30;
constexpr float kSpringRate = 12;
constexpr float kVelocityTracking = 20;
constexpr float kRestSpeed = 20;
constexpr float kRestDistance = 0.5f;
// Pulled this far past an end, the content follows the finger at half its speed.
constexpr float kStretch = 60;
constexpr float kWheelStep = 220;

}  // namespace

ScrollView::ScrollView(Direction direction) : _axis(direction == Direction::Vertical ? 1 : 0) {}

void ScrollView::OnAttached() {
  UiComponent::OnAttached();
  GetNode().Add<Mask>();
  _content = &AddRect(*this, "Content", {.anchor = _axis == 1 ? Anchor::TopEdge : Anchor::LeftEdge});
}

void ScrollView::OnDisable() {
  _isDragged = false;
  _velocity = 0;
}

void ScrollView::SetScrollPosition(float position) {
  _velocity = 0;
  MoveTo(std::clamp(position, 0.0f, MaxScrollPosition()));
}

float ScrollView::MaxScrollPosition() const { return std::max((_content->Size() - GetRect().Size())[_axis], 0.0f); }

float ScrollView::NormalizedPosition() const { return InverseLerp(0, MaxScrollPosition(), _position); }

bool ScrollView::WantsDrag(Vec2 direction) const {
  return touchScroll && std::abs(direction[_axis]) >= std::abs(direction[1 - _axis]);
}

void ScrollView::OnDragBegin(const PointerEvent&) {
  _isDragged = true;
  OnPlayerScroll();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!touchScroll) return;
  const float pull = _axis == 1 ? event.delta.y : -event.delta.x;
  // At 120 past an end, a pull of 30 moves the content by 10.
  const float step = pull * kStretch / (kStretch + std::abs(Overshoot()));
  // Several drag events may come in one frame; LateUpdate takes their sum once.
  _draggedThisFrame += step;
  MoveTo(_position + step);
}

void ScrollView::OnWheel(float notches) {
  if (!touchScroll) return;
  OnPlayerScroll();
  SetScrollPosition(_position - notches * kWheelStep);
}

void ScrollView::LateUpdate() {
  const float seconds = Time::UnscaledDelta();
  const float dragged = std::exchange(_draggedThisFrame, 0);
  if (seconds <= 0) return;
  if (_isDragged || dragged != 0) {
    // Smooths the speed alike at any frame rate: after 0.05 seconds about 37% of the old value is
    // left. A finger held still lets it fade, so a release after a pause hardly coasts.
    _velocity = Lerp(dragged / seconds, _velocity, std::exp(-kVelocityTracking * seconds));
    return;
  }

  const float overshoot = Overshoot();
  // At rest MoveTo is not called, which spares OnScrolled its work every frame.
  if (overshoot == 0 && _velocity == 0) return;
  _velocity *= std::exp(-(overshoot == 0 ? kCoastDrag : kOvershootDrag) * seconds);
  if (std::abs(_velocity) < kRestSpeed) _velocity = 0;
  // An overshoot of 100 shrinks to about 37 in 1/12 second; below half a unit it becomes exactly
  // 0, so that the rest test above can succeed.
  const float remaining = std::abs(overshoot) < kRestDistance ? 0 : overshoot * std::exp(-kSpringRate * seconds);
  MoveTo(std::clamp(_position, 0.0f, MaxScrollPosition()) + remaining + _velocity * seconds);
}

void ScrollView::MoveTo(float position) {
  _position = position;
  _content->SetAnchoredPosition(_axis == 1 ? Vec2(0, position) : Vec2(-position, 0));
  OnScrolled();
}

float ScrollView::Overshoot() const { return _position - std::clamp(_position, 0.0f, MaxScrollPosition()); }

ScrollView& AddScrollView(UiParent parent, const Place& place, ScrollView::Direction direction) {
  return AddRect(parent, "ScrollView", place).GetNode().Add<ScrollView>(direction);
}

}  // namespace lark::inline engine
