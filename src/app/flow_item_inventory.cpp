#include "app/flow_item_inventory.h"

#include "features/energy/energy_flow_item.h"
#include "features/league/screens/tournament_flow_item.h"
#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "menu/rewards/reward_screen_helper.h"

namespace lark::app {
namespace {

constexpr int kFirstTradingLevel = 17;
constexpr int kLevelsPerTrade = 6;

template <class Item, class... Args>
FlowItem Make(Args&&... args) {
  return std::make_shared<Item>(std::forward<Args>(args)...);
}

// Only the first of these that has something to show runs.
FlowItem RaceOrMultiplierPopUp(bool isAfterWin) {
  FlowItems candidates = {
      // The level race.
      // The x2 multiplier's offer and the level race's, in the order of DoesMultiplierLeadLevelRace.
  };
  // When none has: the x2 multiplier's offer, as the final item.
  return Make<ProcessFirstFlowItem>(isAfterWin, std::move(candidates));
}

// What the last level brought, all in flight at once.
FlowItem Arrivals([[maybe_unused]] bool isAfterWin) {
  return Make<MultipleFlowItem>(FlowItems{
      // Collectibles.
      // The x2 multiplier's collectibles, delayed by 0.3 s when it holds any, else by 0.
      // The win-streak multiplier's bar, delayed by 0.3 s when there is a streak, else by 0.
      // The level map's progress, delayed by 0 after a win, else by 0.2 s.
  });
}

}  // namespace

// A comment keeps the place of each module that has no step yet.
FlowItems FlowItemInventory::GetFlowItems(bool isAfterWin) {
  return {
      Make<menu::RewardScreenFlowItem>(menu::RewardScreenType::SubscriptionWeeklyRewards),
      // The daily reward.
      RaceOrMultiplierPopUp(isAfterWin),
      // The win-streak event.
      // The x2 multiplier's introduction.
      Make<features::TournamentFlowItem>(),
      // The special offer.
      // The limited-time offer.
      // Rate us.
      // The level map's chest.
      Arrivals(isAfterWin),
      Make<menu::RewardScreenFlowItem>(menu::RewardScreenType::StarCollection),
      // Hyper-charge.
      // Hyperstrike.
      // The subscription offer.
      // The star collection.
      // The fortune wheel.
      // The free chest.
      Make<features::EnergySystemFlowItem>(),
      Make<features::MultiplierPlatformFlowItem>(),
      Make<EnableInputFlowItem>(),
  };
}

bool FlowItemInventory::DoesMultiplierLeadLevelRace(int levelIndex) {
  return (levelIndex - kFirstTradingLevel) / kLevelsPerTrade % 2 != 0;
}

}  // namespace lark::app
