/*
 * Decides after a level whether the special offer pops up, and completes the flow at once when the
 * config switch is off, the level was not won, or no offer is due.
 */
#include "services/special_offers/special_offer_flow_item.h"

#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "services/special_offers/special_offer_helper.h"
#include "services/special_offers/special_offer_screen.h"

namespace lark::services {

void SpecialOfferFlowItem::Process(Action onComplete) {
  if (!ConfigSystem::GetBool(ConfigKeys::SpecialOfferAutoPopUpEnabled) || !_afterWin) return Call(onComplete);
  const auto [shows, screen] =
      SpecialOfferHelper::ShouldShowOfferScreen(SpecialOfferTrackType::Normal, LevelHelper::GetLevelIndex());
  if (!shows || screen == ScreenType::None) return Call(onComplete);
  // The screen takes over onComplete, so the flow goes on only once the screen calls it.
  ScreenManager::ShowScreen(screen, SpecialOfferScreenParameters(std::move(onComplete), "special_offer_popup"));
}

}  // namespace lark::services
