// Tells when a point of the world is out of the main camera's view, less a margin at each side.
#pragma once

#include <optional>

#include "engine/core/math.h"

namespace lark::gameplay {

enum class ScreenEdge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

struct ScreenBorderChecker {
  struct Crossing {
    ScreenEdge edge;
    Vec3 borderWorldPos;  // The nearest point on the border, at the same depth.
  };

  // Shares of the viewport.
  float leftOffset = 0;
  float rightOffset = 0;
  float topOffset = 0;
  float bottomOffset = 0;

  // Nothing for a point inside, or without a camera.
  std::optional<Crossing> FindCrossing(Vec3 worldPos) const;
  bool IsOutsideInnerBounds(Vec3 worldPos) const { return FindCrossing(worldPos).has_value(); }
};

}  // namespace lark::gameplay
