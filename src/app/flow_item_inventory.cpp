/*
 * Lays down the sequence of steps that the menu goes through, and decides which pop-up gets the
 * first chance when several compete. GetFlowItems makes new items on each call and passes on
 * whether the player comes from a win. Two entries are groups: one runs a single candidate out of
 * several, the other runs its items together. The level index and the counts that shape these
 * groups are read while the list is built, not when its steps run.
 */
#include "app/flow_item_inventory.h"

#include "features/daily_reward/daily_reward_flow_item.h"
#include "features/energy/energy_flow_item.h"
#include "features/fortune_wheel/fortune_wheel_intro.h"
#include "features/hyper_charge/hyper_charge_helper.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "features/league/screens/tournament_flow_item.h"
#include "features/level_race/level_race_flow_items.h"
#include "features/level_won/collectible_flow_item.h"
#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "features/multiplier/multiplier_flow_items.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "features/star_collection/screens/star_collection_flow_item.h"
#include "features/survivor/survivor_event_helper.h"
#include "features/win_streak_event/win_streak_event_flow_item.h"
#include "framework/levels/level_helper.h"
#include "menu/rate_us/rate_us_screen.h"
#include "menu/saga/saga_flow_items.h"
#include "services/free_chest/free_chest_screens.h"
#include "services/rewards/reward_screen_helper.h"
#include "services/special_offers/special_offer_flow_item.h"
#include "services/subscriptions/subscription_screens.h"

namespace lark::app {
namespace {

// From this level on, the two offers swap places every kLevelsPerTrade levels.
constexpr int kFirstTradingLevel = 17;
constexpr int kLevelsPerTrade = 6;
constexpr float kArrivalPause = 0.3f;
constexpr float kSagaProgressDelay = 0.2f;

template <class Item, class... Args>
FlowItem Make(Args&&... args) {
  return std::make_shared<Item>(std::forward<Args>(args)...);
}

// Only the first of these that has something to show runs.
FlowItem RaceOrMultiplierPopUp(bool isAfterWin) {
  using MultiplierOffer = features::MultiplierIntroFlowItemAfterSegmentation;
  // The running race comes first in either case; only the two offers behind it trade places.
  FlowItems candidates = {
      Make<features::LevelRaceFlowItem>(isAfterWin),
      Make<MultiplierOffer>(isAfterWin, false),
  };
  // The race's offer and the multiplier's take turns to come first.
  const bool multiplierLeads = FlowItemInventory::DoesMultiplierLeadLevelRace(LevelHelper::GetLevelIndex());
  // The list holds the race and the multiplier's offer at this point. Inserting at 1 gives race,
  // race offer, multiplier offer; inserting at 2 gives race, multiplier offer, race offer.
  candidates.insert(candidates.begin() + (multiplierLeads ? 2 : 1),
                    Make<features::LevelRaceFlowItemWithSegmentation>(isAfterWin));
  return Make<ProcessFirstFlowItem>(isAfterWin, std::move(candidates), Make<MultiplierOffer>(isAfterWin, true));
}

// What the last level brought, all in flight at once.
FlowItem Arrivals(bool isAfterWin) {
  // An item with nothing to show gets no pause, so it does not hold up the group.
  const auto pauseIf = [](bool hasAny) { return hasAny ? kArrivalPause : 0; };
  // The collectibles start at once. The multiplier and the win streak follow after 0.3 s if they
  // have something to count, and the saga progress waits 0.2 s unless the player has just won.
  return Make<MultipleFlowItem>(FlowItems{
      Make<features::CollectibleFlowItem>(),
      Make<DelayedFlowItem>(Make<features::MultiplierFlowItem>(isAfterWin),
                            pauseIf(features::MultiplierManager::GetCollectibleCount() > 0)),
      Make<DelayedFlowItem>(Make<features::WinStreakMultiplierFlowItem>(isAfterWin),
                            pauseIf(features::WinStreakMultiplierManager::GetWinStreak() > 0)),
      Make<DelayedFlowItem>(Make<menu::SagaProgressFlowItem>(), isAfterWin ? 0 : kSagaProgressDelay),
  });
}

}  // namespace

// The menu's steps, in the order they run.
FlowItems FlowItemInventory::GetFlowItems(bool isAfterWin) {
  // The order is the behaviour: moving an entry changes what the player sees first.
  // EnableInputFlowItem has to stay last, since a step placed after it would run with the input
  // already enabled.
  return {
      Make<services::RewardScreenFlowItem>(services::RewardScreenType::SubscriptionWeeklyRewards),
      Make<features::DailyRewardFlowItem>(),
      Make<features::SurvivorEventFlowItem>(),
      RaceOrMultiplierPopUp(isAfterWin),
      Make<features::WinStreakEventFlowItem>(isAfterWin),
      Make<features::MultiplierIntroFlowItem>(),
      Make<features::TournamentFlowItem>(),
      Make<services::SpecialOfferFlowItem>(isAfterWin),
      Make<features::LimitedTimeOfferFlowItem>(isAfterWin),
      Make<menu::RateUsFlowItem>(),
      Make<menu::SagaChestFlowItem>(isAfterWin),
      Arrivals(isAfterWin),
      Make<services::RewardScreenFlowItem>(services::RewardScreenType::StarCollection),
      Make<features::HyperChargeFlowItem>(isAfterWin),
      Make<features::HyperstrikeFlowItem>(isAfterWin),
      Make<services::SubscriptionFlowItem>(isAfterWin),
      Make<features::StarCollectionFlowItem>(),
      Make<features::FortuneWheelFlowItem>(),
      Make<services::FreeChestFlowItem>(),
      Make<features::EnergySystemFlowItem>(),
      Make<features::MultiplierPlatformFlowItem>(),
      Make<EnableInputFlowItem>(),
  };
}

bool FlowItemInventory::DoesMultiplierLeadLevelRace(int levelIndex) {
  // Levels 17 to 22 give 0, so the race's offer leads; 23 to 28 give 1, so the multiplier's leads;
  // 29 gives 2 and the race's leads again. Below 17 the division rounds toward zero: 12 to 16 also
  // give 0, while 6 to 11 give -1. The remainder is then -1, which is why the test is against 0
  // and not for 1.
  return (levelIndex - kFirstTradingLevel) / kLevelsPerTrade % 2 != 0;
}

}  // namespace lark::app
