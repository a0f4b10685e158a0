/*
 * Computes each rectangle from its parent's bounds, its anchors, its size delta and its pivot. The
 * setters change one of these and end in Refit, which moves the node, recomputes the bounds and,
 * if they changed, does the same for the children and tells the components around. The anchored
 * position depends on the anchors, the pivot and the remembered parent bounds, so it has to be
 * read before any of them changes.
 */
#include "engine/ui/rect_transform.h"

#include <utility>

namespace lark::inline engine {

void UiComponent::Notify(const Node* node, void (UiComponent::*hook)()) {
  // Counts by index and reads the size each time, since a hook may add components. One whose
  // `_rect` is still null has not been attached yet and is passed over.
  for (std::size_t i = 0; node && i < node->Components().size(); ++i) {
    auto* component = dynamic_cast<UiComponent*>(node->Components()[i].get());
    if (component && component->_rect) (component->*hook)();
  }
}

void RectTransform::OnAttached() {
  // Plain nodes between two rectangles would cut the chain of anchors.
  if (Node* parent = GetNode().Parent(); parent && parent->FindInParents<RectTransform>()) {
    parent->GetOrAdd<RectTransform>();
  }
  _placeOnAttach ? SetPlace(*_placeOnAttach) : Refit(GetNode().LocalPosition());
}

void RectTransform::OnReparented(Node*, bool keptWorldPose) {
  if (keptWorldPose) {
    // The new parent's bounds come first, so that the position read below is relative to them and
    // the node stays put. The delta then keeps the size: 200 wide, filling a parent of 500,
    // becomes -300. Otherwise the offset from the old anchor is carried over to the new one.
    _parentBounds = ParentBounds();
    _sizeDelta = Size() - _parentBounds.Size() * _anchors.Size();
  }
  Refit(AnchoredPosition());
}

void RectTransform::CloneTo(Node& copy) const {
  auto& rect = copy.GetOrAdd<RectTransform>();
  rect._anchors = _anchors;
  rect._pivot = _pivot;
  // Copied directly, as are the other fields, because SetSizeDelta could switch the fitting off
  // again.
  rect._fitsContent = _fitsContent;
  rect._ignoresLayout = _ignoresLayout;
  // The copy is as large as the original, whatever it is put under.
  rect._sizeDelta = Size() - rect.ParentBounds().Size() * _anchors.Size();
  rect.Refit(AnchoredPosition());
}

void RectTransform::SetPlace(const Place& place) {
  _anchors = AnchorBounds(place.anchor);
  _pivot = place.pivot.value_or(_anchors.Center());
  _sizeDelta = place.size;
  // A TopEdge place of size 0 fits its height only, as its width comes from the parent.
  for (const int axis : {0, 1}) _fitsContent[axis] = place.size[axis] == 0 && !IsStretched(axis);
  Refit(place.at);
}

Vec2 RectTransform::AnchoredPosition() const { return Vec2(GetNode().LocalPosition()) - AnchorPoint(); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
  GetNode().SetLocalPosition(Vec3(AnchorPoint() + position, GetNode().LocalPosition().z));
}

// Works for stretched sides too: 920 wide in a parent of 1000 is a delta of -80, and asking for
// 500 makes it -500.
void RectTransform::SetSize(Vec2 size) { SetSizeDelta(_sizeDelta + (size - Size())); }

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  for (const int axis : {0, 1}) {
    // Only an axis whose value changes stops fitting, so a layout can narrow a text and leave its
    // height to the content.
    if (sizeDelta[axis] != _sizeDelta[axis]) _fitsContent[axis] = false;
  }
  _sizeDelta = sizeDelta;
  Refit(AnchoredPosition());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  const Vec2 position = AnchoredPosition();
  _anchors = {min, max};
  for (const int axis : {0, 1}) {
    if (IsStretched(axis)) _fitsContent[axis] = false;
  }
  Refit(position);
}

void RectTransform::SetPivot(Vec2 pivot) {
  const Vec2 position = AnchoredPosition();
  _pivot = pivot;
  Refit(position);
}

void RectTransform::FitContent(Vec2 contentSize) {
  // Takes the content size on the fitting axes alone. Those are not stretched, so there the delta
  // is the whole size.
  const Vec2 sizeDelta = glm::mix(_sizeDelta, contentSize, _fitsContent);
  if (std::exchange(_sizeDelta, sizeDelta) != sizeDelta) Refit(AnchoredPosition());
}

void RectTransform::SetIgnoreLayout(bool ignore) {
  _ignoresLayout = ignore;
  // No size has changed, but this hook is what makes a layout on the parent arrange its children
  // again.
  UiComponent::Notify(GetNode().Parent(), &UiComponent::OnChildResized);
}

Bounds RectTransform::WorldBounds() const {
  const auto corner = [this](float x, float y) { return Vec2(GetNode().ToWorld(Vec3(_bounds.At({x, y}), 0))); };
  Bounds world{corner(0, 0), corner(0, 0)};
  for (const Vec2& point : {corner(1, 0), corner(0, 1), corner(1, 1)}) {
    world = {glm::min(world.min, point), glm::max(world.max, point)};
  }
  return world;
}

bool RectTransform::ContainsWorldPoint(Vec2 point) const {
  const Bounds world = WorldBounds();
  // The upright box rules out most points cheaply, and an empty one at once; the test in local
  // space then settles it for a turned rectangle.
  if (world.IsEmpty() || !world.Contains(point)) return false;
  return _bounds.Contains(GetNode().ToLocal(Vec3(point, GetNode().Position().z)));
}

Bounds RectTransform::ParentBounds() const {
  const auto* parent = GetNode().Parent() ? GetNode().Parent()->Find<RectTransform>() : nullptr;
  // Without a parent rectangle the bounds are a point at the origin, so the size is the delta
  // alone.
  return parent ? parent->_bounds : Bounds{};
}

// The pivot matters here only where the anchors stretch; a point anchor gives the same spot for
// any pivot.
Vec2 RectTransform::AnchorPoint() const { return _parentBounds.At(_anchors.At(_pivot)); }

void RectTransform::Refit(Vec2 anchoredPosition) {
  _parentBounds = ParentBounds();
  SetAnchoredPosition(anchoredPosition);

  const Vec2 size = _parentBounds.Size() * _anchors.Size() + _sizeDelta;
  const Bounds bounds{-size * _pivot, size * (1.0f - _pivot)};
  // The position is already set by now; equal bounds mean that nothing below can change, which
  // ends the descent.
  if (std::exchange(_bounds, bounds) == bounds) return;

  for (int i = 0; i < GetNode().ChildCount(); ++i) {
    if (auto* child = GetNode().Child(i).Find<RectTransform>()) child->Refit(child->AnchoredPosition());
  }
  // The children are refitted first, so these hooks see the sizes below them up to date.
  UiComponent::Notify(&GetNode(), &UiComponent::OnResized);
  UiComponent::Notify(GetNode().Parent(), &UiComponent::OnChildResized);
}

RectTransform& AddRect(UiParent parent, std::string name, const Place& place) {
  return parent.node.AddChild(std::move(name)).Add<RectTransform>(place);
}

}  // namespace lark::inline engine
