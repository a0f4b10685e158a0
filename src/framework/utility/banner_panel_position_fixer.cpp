/*
 * Remembers the panel's designed position on creation, then shifts it by the banner's current
 * offset at start and again whenever onNoAdSuccess is raised.
 */
#include "framework/utility/banner_panel_position_fixer.h"

#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_helper.h"

namespace lark::inline framework {

void BannerPanelPositionFixer::OnCreate() { _defaultPos = GetNode().Get<RectTransform>().AnchoredPosition(); }

void BannerPanelPositionFixer::OnStart() {
  if (!ShouldShowPanel()) return GetNode().SetActive(false);
  // Subscribed even when no banner is due at start; a panel that is not to be shown has already
  // returned.
  kit::BannerSpaceAdapter::Get().onNoAdSuccess.Subscribe(this, &BannerPanelPositionFixer::AdjustPositionToBanner);
  const bool ownsNoAds = InventoryHelper::GetInventoryItem(InventoryItemType::NoAds) > 0;
  if (!ownsNoAds && ConfigSystem::GetBool(ConfigKeys::BannerEnabled)) AdjustPositionToBanner();
}

void BannerPanelPositionFixer::OnDisable() { kit::BannerSpaceAdapter::Get().onNoAdSuccess.UnsubscribeAll(this); }

void BannerPanelPositionFixer::AdjustPositionToBanner() {
  const float offset = kit::BannerSpaceAdapter::Get().getBannerAdOffset();
  // Added to the remembered position, not the current one, so repeated calls do not pile up: from
  // 100, an offset of 150 gives 250, and a later 0 gives 100 again.
  GetNode().Get<RectTransform>().SetAnchoredPosition(_defaultPos + Vec2(0, offset));
}

}  // namespace lark::inline framework
