#include "app/menu_table.h"

#include "features/daily_quests/daily_quest_button.h"
#include "features/energy/energy_hud.h"
#include "features/fortune_wheel/fortune_wheel_intro.h"
#include "features/hyper_charge/hyper_charge_screens.h"
#include "features/hyperstrike/hyperstrike_screens.h"
#include "features/league/screens/tournament_button.h"
#include "features/level_race/screens/level_race_button.h"
#include "features/limited_time_offer/limited_time_offer_button.h"
#include "features/lives/life_hud.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/win_streak_multiplier_bar.h"
#include "features/multiplier/x2_multiplier_button.h"
#include "features/multiplier_platform/saga_view.h"
#include "features/star_collection/screens/star_collection_bar.h"
#include "features/survivor/survivor_screens.h"
#include "features/win_streak_event/screens/balloon_widgets.h"
#include "menu/saga/saga_controller.h"
#include "menu/scene/menu_scene.h"
#include "services/no_ads/no_ads_button.h"
#include "services/rewards/menu_targets.h"
#include "services/shop/shop_buttons.h"
#include "services/skins/skin_screens.h"

namespace lark::app {

// Each slot fills in the order of its rows.
void BuildMenu(Node& root) {
  using Slots = const menu::MenuSlots&;
  const std::vector<menu::MenuPiece> pieces = {
      // The top bar: lives, energy, coins.
      [](Slots slots) { features::AddLifeButton(slots.topBar); },
      [](Slots slots) { features::AddEnergyBar(slots.topBar); },
      [](Slots slots) { services::CoinBar(slots.topBar, [] { services::OpenShopFromHud("coin"); }); },
      [](Slots slots) { services::AddTicketBar(slots.topBar); },

      // Under it, the events' progress.
      [](Slots slots) { features::StarCollectionBar::Create(slots.banner, slots.canvas); },

      // On the left, contests: the league, then events.
      [](Slots slots) { features::AddTournamentButton(slots.left); },
      [](Slots slots) { features::AddLevelRaceButton(slots.left); },
      [](Slots slots) { features::AddWinStreakEventButton(slots.left); },
      [](Slots slots) { features::AddSurvivorEventSagaButton(slots.left); },
      [](Slots slots) { features::AddHyperChargeButton(slots.left); },
      [](Slots slots) { features::AddHyperstrikeButton(slots.left); },
      // Then the player's own things.
      [](Slots slots) { services::SkinSelectButton::Create(slots.left); },

      // On the right, things to get: the shop, x2, then offers and gifts.
      [](Slots slots) { services::ShopButton::Add(slots.right); },
      [](Slots slots) { features::X2MultiplierButton::Create(slots.right); },
      [](Slots slots) { features::LimitedTimeOfferButton::Add(slots.right); },
      [](Slots slots) { services::NoAdsButton::Add(slots.right); },
      [](Slots slots) { features::DailyQuestButton::Create(slots.right); },

      // Beside the play button: the level map's chest and the wheel.
      [](Slots slots) { menu::SagaController::Create(slots.bottomLeft); },
      [](Slots slots) { features::FortuneWheelButton::Create(slots.bottomRight); },

      // On and under the play button.
      [](Slots slots) { features::MultiplierController::Create(slots.underPlay); },
      [](Slots slots) { features::WinStreakMultiplierBar::Create(slots.overPlay); },
      [](Slots slots) { features::MultiplierPlatformSagaManager::Create(slots.overStreak); },
      [](Slots slots) { features::AddEnergyToPlayButton(slots.playButton); },
      [](Slots slots) { features::AddHyperChargeToPlayButton(slots.playButton); },
      [](Slots slots) { features::AddHyperstrikeToPlayButton(slots.playButton); },
  };
  menu::BuildMenuScene(root, pieces);
}

}  // namespace lark::app
