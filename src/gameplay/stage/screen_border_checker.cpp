/*
 * Projects a world point into the viewport, clamps it to the inset rectangle and, if that moved it
 * or it lies behind the camera, reports the edge and the clamped point.
 */
#include "gameplay/stage/screen_border_checker.h"

#include <array>

#include "engine/render/camera.h"

namespace lark::gameplay {

std::optional<ScreenBorderChecker::Crossing> ScreenBorderChecker::FindCrossing(Vec3 worldPos) const {
  const Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Vec2 min(Clamp01(leftOffset), Clamp01(bottomOffset));
  // Overlapping margins, such as left 0.7 and right 0.6, would put max at 0.4, below min; raising
  // it to min keeps the clamp's range valid.
  const Vec2 max = glm::max(min, Vec2(1 - Clamp01(rightOffset), 1 - Clamp01(topOffset)));
  const Vec3 point = camera->WorldToViewportPoint(worldPos);
  const Vec2 inside = glm::clamp(Vec2(point), min, max);
  if (point.z > 0 && inside == Vec2(point)) return std::nullopt;

  using Overshoot = std::pair<float, ScreenEdge>;
  const std::array<Overshoot, 4> overshoots = {{{min.x - point.x, ScreenEdge::Left},
                                                {point.x - max.x, ScreenEdge::Right},
                                                {min.y - point.y, ScreenEdge::Bottom},
                                                {point.y - max.y, ScreenEdge::Top}}};
  // The largest overshoot wins, and it can be negative for a point behind the camera.
  return Crossing{std::ranges::max(overshoots, {}, &Overshoot::first).second,
                  camera->ViewportToWorldPoint({inside, point.z})};
}

}  // namespace lark::gameplay
