/*
 * Shrinks a rectangle from below as the banner's covered height grows, and gives the room back as
 * it falls.
 */
#include "kit/banner_space.h"

#include <utility>

#include "engine/core/app_run.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"

namespace lark::kit {

BannerSpaceAdapter& BannerSpaceAdapter::Get() { return RunState<BannerSpaceAdapter>(); }

void ClearOfBanner::LateUpdate() {
  const float covered = BannerSpaceAdapter::Get().coveredHeight;
  const float rise = covered - std::exchange(_covered, covered);
  if (rise == 0) return;
  auto& rect = GetNode().Get<RectTransform>();
  rect.SetSizeDelta(rect.SizeDelta() - Vec2(0, rise));
  // Pivot 0.5, rise 100: shrinking pulls both edges in by 50, this shift restores the top.
  rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, rise * (1 - rect.Pivot().y)));
}

}  // namespace lark::kit
