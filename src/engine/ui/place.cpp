/*
 * Turns anchors and margins into the fractions and offsets from which a rectangle is computed.
 */
#include "engine/ui/place.h"

#include <array>

namespace lark::inline engine {

// The enum value is the index, so the table must keep the order of Anchor; a value beyond it makes
// `at` throw.
Bounds AnchorBounds(Anchor anchor) {
  constexpr float kHalf = 0.5f;
  static constexpr std::array<Bounds, 16> kByAnchor{{
      {{kHalf, kHalf}, {kHalf, kHalf}},  // Center
      {{kHalf, 1}, {kHalf, 1}},          // Top
      {{kHalf, 0}, {kHalf, 0}},          // Bottom
      {{0, kHalf}, {0, kHalf}},          // Left
      {{1, kHalf}, {1, kHalf}},          // Right
      {{0, 1}, {0, 1}},                  // TopLeft
      {{1, 1}, {1, 1}},                  // TopRight
      {{0, 0}, {0, 0}},                  // BottomLeft
      {{1, 0}, {1, 0}},                  // BottomRight
      {{0, 1}, {1, 1}},                  // TopEdge
      {{0, 0}, {1, 0}},                  // BottomEdge
      {{0, 0}, {0, 1}},                  // LeftEdge
      {{1, 0}, {1, 1}},                  // RightEdge
      {{0, kHalf}, {1, kHalf}},          // FillWidth
      {{kHalf, 0}, {kHalf, 1}},          // FillHeight
      {{0, 0}, {1, 1}},                  // Fill
  }};
  return kByAnchor.at(static_cast<std::size_t>(anchor));
}

// Uneven margins shift the centre: left 10, top 20, right 30, bottom 40 give an offset of (-10,
// 10) and a size of (-40, -60).
Place Stretch(Insets margin) {
  return {.anchor = Anchor::Fill,
          .at = Vec2(margin.left - margin.right, margin.bottom - margin.top) / 2.0f,
          .size = -margin.Total()};
}

}  // namespace lark::inline engine
