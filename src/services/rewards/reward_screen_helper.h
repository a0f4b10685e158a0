// How a feature gets its rewards onto the reward screen. It grants them as delayed amounts, stores the list here, and
// then opens the screen or leaves that to a RewardScreenFlowItem:
//
//   InventoryHelper::AddInventoryItems(rewards, "star_collection", "", /*delayed=*/true);
//   RewardScreenHelper::SetRewardData(RewardScreenType::StarCollection, rewards);
//   ScreenManager::ShowScreen(ScreenType::RewardScreen, RewardScreenParameters(RewardScreenType::StarCollection));
#pragma once

#include <optional>
#include <vector>

#include "framework/flow/flow_item.h"
#include "framework/inventory/reward_data.h"
#include "framework/rewards/curved_collect_parameters.h"
#include "framework/screens/base_screen.h"

namespace lark::services {

// The numbers are fixed.
enum class RewardScreenType {
  StarCollection = 0,
  Multiplier = 1,
  SeasonalEventChristmas = 2,
  SubscriptionWeeklyRewards = 3,
  SubscriptionLimited = 4,
  SubscriptionLifeTime = 5,
  LimitedTimeOffer = 6,
  SeasonalEventValentines = 7,
  SurvivorEvent = 8,
  GoldenPass = 9,
};

struct RewardScreenParameters : BaseScreenParameters {
  explicit RewardScreenParameters(RewardScreenType type, Action onComplete = {}, Action onClaimClick = {})
      : rewardScreenType(type), onComplete(std::move(onComplete)), onClaimClick(std::move(onClaimClick)) {}

  RewardScreenType rewardScreenType;
  Action onComplete;    // The rewards have been received.
  Action onClaimClick;  // The claim button was pressed.
};

class RewardScreenHelper {
 public:
  // Replaces the type's list, which stays until the screen has delivered it.
  static void SetRewardData(RewardScreenType type, std::vector<RewardData> rewards);
  // The rewards come out of `origin`, such as a chest, which first flies onto the screen with these settings.
  static void SetRewardData(RewardScreenType type, std::vector<RewardData> rewards, RectTransform& origin,
                            CurvedCollectParameters flight);
  static std::optional<std::vector<RewardData>> GetRewardData(RewardScreenType type);
  static bool RewardDataExists(RewardScreenType type) { return GetRewardData(type).has_value(); }
  // Also forgets the origin, which all types share.
  static void ResetRewardData(RewardScreenType type);
  // The origin's flight; it starts from the origin.
  static std::optional<CurvedCollectParameters> TryGetOrigin();

  // In the order in which the screen shows them.
  static std::vector<RewardData> OrderRewards(std::vector<RewardData> rewards);
};

// Shows the rewards of its type, if any are waiting.
class RewardScreenFlowItem : public IFlowItem {
 public:
  explicit RewardScreenFlowItem(RewardScreenType type) : _type(type) {}
  void Process(Action onComplete) override;

 private:
  RewardScreenType _type;
};

}  // namespace lark::services
