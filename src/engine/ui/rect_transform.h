// The rectangle of a UI node, anchored in its parent's. The node's position is the rectangle's pivot and stays the one
// truth about where it is, so node tweens, world positions and re-parenting work on UI as on anything else. Sizes
// follow a change at once, all the way down; only rows, columns and grids wait for the end of the frame (layout.h).
//
// UI world space is the same for every canvas: canvas units, the origin in the middle of the screen, y up.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/place.h"

namespace lark::inline engine {

class RectTransform final : public Component {
 public:
  // Without a place it fills its parent.
  RectTransform() = default;
  explicit RectTransform(const Place& place) : _placeOnAttach(place) {}

  void SetPlace(const Place& place);

  // From the anchor to the pivot.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  Vec2 Size() const { return _bounds.Size(); }
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, Height()}); }
  void SetHeight(float height) { SetSize({Width(), height}); }
  // The size beyond what the anchors span.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 sizeDelta);

  // Fractions of the parent, and of the rectangle itself. Setting them keeps the anchored position and size delta.
  const Bounds& Anchors() const { return _anchors; }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot);
  bool IsStretched(int axis) const { return _anchors.min[axis] != _anchors.max[axis]; }

  // Axes that were placed with size 0 take the size of the node's text or layout, until a size is set for them.
  bool FitsContent(int axis) const { return _fitsContent[axis]; }
  void FitContent(Vec2 contentSize);

  // A row, column or grid passes over such a child.
  bool IgnoresLayout() const { return _ignoresLayout; }
  void SetIgnoreLayout(bool ignore = true);

  // Around the pivot, before scale and rotation.
  const Bounds& LocalBounds() const { return _bounds; }
  Bounds WorldBounds() const;
  Vec3 WorldCenter() const { return GetNode().ToWorld(Vec3(_bounds.Center(), 0)); }
  bool ContainsWorldPoint(Vec2 point) const;

 private:
  void OnAttached() override;
  void OnReparented(Node* oldParent, bool keptWorldPose) override;
  void CloneTo(Node& copy) const override;

  Bounds ParentBounds() const;
  Vec2 AnchorPoint() const;
  void Refit(Vec2 anchoredPosition);

  std::optional<Place> _placeOnAttach;
  Bounds _anchors{{0, 0}, {1, 1}};
  Vec2 _pivot = kCenterPivot;
  Vec2 _sizeDelta{0};
  Bounds _bounds;
  Bounds _parentBounds;  // As they were at the last Refit.
  glm::bvec2 _fitsContent{false};
  bool _ignoresLayout = false;
};

// A component that lives on a rectangle; it gives its node one if need be.
class UiComponent : public Component {
 public:
  RectTransform& GetRect() const { return *_rect; }

 protected:
  // An override calls this first.
  void OnAttached() override { _rect = &GetNode().GetOrAdd<RectTransform>(); }
  // These run whether or not the node is active.
  virtual void OnResized() {}
  virtual void OnChildResized() {}

 private:
  friend class RectTransform;

  static void Notify(const Node* node, void (UiComponent::*hook)());

  RectTransform* _rect = nullptr;
};

// The parent in every Add... call: a node, or any component on it.
struct UiParent {
  UiParent(Node& node) : node(node) {}
  UiParent(const Component& component) : node(component.GetNode()) {}

  Node& node;
};

// An empty rectangle, to group things or to carry a component.
RectTransform& AddRect(UiParent parent, std::string name, const Place& place = Stretch());

}  // namespace lark::inline engine
