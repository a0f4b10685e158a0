#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

// A window onto a content rectangle that is longer than it. It follows a drag, coasts on, gives at the ends and
// springs back; the wheel scrolls it too.
//
//   auto& scroll = AddScrollView(root, Stretch());
//   auto& column = scroll.Content().GetNode().Add<Layout>(Layout::Kind::Column, LayoutStyle{.spacing = 24});
class ScrollView : public UiComponent, public DragHandler {
 public:
  enum class Direction { Vertical, Horizontal };

  explicit ScrollView(Direction direction = Direction::Vertical);

  // As broad as the view. Its length comes from a layout on it, or is set by hand.
  RectTransform& Content() const { return *_content; }

  // How far the content has moved from its top or left end. Setting it stops any coasting.
  float ScrollPosition() const { return _position; }
  void SetScrollPosition(float position);
  float MaxScrollPosition() const;
  // 0 at the top or left end, 1 at the other.
  float NormalizedPosition() const;
  void SetNormalizedPosition(float fraction) { SetScrollPosition(fraction * MaxScrollPosition()); }

  bool WantsDrag(Vec2 direction) const override;
  void OnDragPossible() override { _velocity = 0; }
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent&) override { _isDragged = false; }
  void OnWheel(float notches) override;

  // Off, only code scrolls it.
  bool touchScroll = true;

 protected:
  void OnAttached() override;
  void OnDisable() override;
  virtual void OnScrolled() {}
  virtual void OnPlayerScroll() {}

 private:
  void LateUpdate() override;
  void MoveTo(float position);
  float Overshoot() const;

  int _axis;
  RectTransform* _content = nullptr;
  float _position = 0;
  float _velocity = 0;
  float _draggedThisFrame = 0;
  bool _isDragged = false;
};

ScrollView& AddScrollView(UiParent parent, const Place& place,
                          ScrollView::Direction direction = ScrollView::Direction::Vertical);

}  // namespace lark::inline engine
