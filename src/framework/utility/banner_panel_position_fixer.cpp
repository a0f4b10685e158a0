#include "framework/utility/banner_panel_position_fixer.h"

#include "engine/core/app_run.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_helper.h"

namespace lark::inline framework {

BannerSpaceAdapter& BannerSpaceAdapter::Get() { return RunState<BannerSpaceAdapter>(); }

void ClearOfBanner::LateUpdate() {
  const float covered = BannerSpaceAdapter::Get().coveredHeight;
  const float rise = covered - std::exchange(_covered, covered);
  if (rise == 0) return;
  auto& rect = GetNode().Get<RectTransform>();
  rect.SetSizeDelta(rect.SizeDelta() - Vec2(0, rise));
  rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, rise * (1 - rect.Pivot().y)));
}

void BannerPanelPositionFixer::OnCreate() { _defaultPos = GetNode().Get<RectTransform>().AnchoredPosition(); }

void BannerPanelPositionFixer::OnStart() {
  if (!ShouldShowPanel()) return GetNode().SetActive(false);
  BannerSpaceAdapter::Get().onNoAdSuccess.Subscribe(this, &BannerPanelPositionFixer::AdjustPositionToBanner);
  const bool ownsNoAds = InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0;
  if (!ownsNoAds && ConfigSystem::GetBool(ConfigKeys::BannerEnabled)) AdjustPositionToBanner();
}

void BannerPanelPositionFixer::OnDisable() { BannerSpaceAdapter::Get().onNoAdSuccess.UnsubscribeAll(this); }

void BannerPanelPositionFixer::AdjustPositionToBanner() {
  const float offset = BannerSpaceAdapter::Get().getBannerAdOffset();
  GetNode().Get<RectTransform>().SetAnchoredPosition(_defaultPos + Vec2(0, offset));
}

}  // namespace lark::inline framework
