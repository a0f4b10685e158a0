// Where a rectangle goes in its parent, in canvas units with y up.
//
//   {.size = {400, 120}}                                                     in the middle
//   {.anchor = Anchor::TopRight, .at = {-40, -40}, .size = {160, 160}}       40 in from that corner
//   {.anchor = Anchor::BottomEdge, .size = {-80, 300}}                       along the bottom, 40 short of each side
//   Stretch(24)                                                              the whole parent but a margin
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace lark::inline engine {

struct Bounds {
  Vec2 min{0}, max{0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) / 2.0f; }
  // (0, 0) is the bottom-left corner and (1, 1) the top-right.
  Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  Bounds Intersection(const Bounds& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Bounds&) const = default;
};

// One number for all sides, two for (left and right, top and bottom), or four.
struct Insets {
  constexpr Insets(float all = 0) : Insets(all, all) {}
  constexpr Insets(float sides, float ends) : Insets(sides, ends, sides, ends) {}
  constexpr Insets(float left, float top, float right, float bottom)
      : left(left), top(top), right(right), bottom(bottom) {}

  Vec2 Total() const { return {left + right, top + bottom}; }
  Bounds Shrink(const Bounds& bounds) const { return {bounds.min + Vec2(left, bottom), bounds.max - Vec2(right, top)}; }

  float left, top, right, bottom;
};

enum class Anchor {
  // A point of the parent.
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  // Stretched along one side,
  TopEdge,
  BottomEdge,
  LeftEdge,
  RightEdge,
  // through the middle,
  FillWidth,
  FillHeight,
  // or both ways.
  Fill,
};

// The part of a parent that an anchor stands for, in fractions of it.
Bounds AnchorBounds(Anchor anchor);

inline constexpr Vec2 kCenterPivot{0.5f, 0.5f};

struct Place {
  Anchor anchor = Anchor::Center;
  Vec2 at{0};  // From the anchor to the pivot.
  // Where the anchor stretches, this is added to the parent's size. Elsewhere 0 asks an image, a text or a layout
  // for the size of its content.
  Vec2 size{0};
  // The point that the rectangle scales and turns about. Unless given it matches the anchor: Top hangs by its top.
  std::optional<Vec2> pivot;
};

Place Stretch(Insets margin = {});

}  // namespace lark::inline engine
