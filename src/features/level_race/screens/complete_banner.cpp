/*
 * Shows the ranking as a row of five small racer cards. DefineTemplate registers a recipe under
 * the name the race helper holds; it adds the component to a node and builds the empty cards, so
 * it has to run before the banner is asked for. Prepare then fills the cards from the current
 * ranking.
 */
#include "features/level_race/screens/complete_banner.h"

#include "engine/scene/scene.h"
#include "features/level_race/level_race_helper.h"
#include "features/level_race/screens/race_rows.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"

namespace lark::features {
namespace {

constexpr Vec2 kItemSize{200, 208};
constexpr float kSpacing = 10;

}  // namespace

void LevelRaceCompleteBanner::DefineTemplate() {
  Scene::DefineTemplate(LevelRaceHelper::kCompleteBannerTemplate,
                        [](Node& root) { root.Add<LevelRaceCompleteBanner>().Build(root); });
}

void LevelRaceCompleteBanner::Build(Node& root) {
  root.GetOrAdd<RectTransform>().SetPlace(Stretch());
  RectTransform& fit = kit::FitBox(root);
  // Five items of 200 and four gaps of 10 make the row 1040 wide.
  Layout& row = kit::Row(fit, {.spacing = kSpacing});
  for (int i = 0; i < LevelRaceEventData::kBots + 1; ++i) {
    _items.push_back(&AddRect(row, "Racer", {.size = kItemSize}).GetNode().Add<LevelRaceCompleteItem>());
  }
}

void LevelRaceCompleteBanner::Prepare() {
  // Over the ad banner, where there is one.
  if (ConfigSystem::GetBool(ConfigKeys::BannerEnabled)) {
    RectTransform& rect = GetNode().Get<RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, services::AdManagerAdapter::GetBannerAdOffset()));
  }
  const std::vector<LevelRaceRankingRow> rows = LevelRaceHelper::GetRankings();
  // The ranking comes best first, so card 0 on the left gets the leader.
  for (std::size_t i = 0; i < _items.size() && i < rows.size(); ++i) _items[i]->Prepare(rows[i]);
}

}  // namespace lark::features
