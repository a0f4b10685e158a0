/*
 * Holds reward lists between the feature that grants them and the screen that shows them. The
 * lists are keyed by screen type, beside a single flight for the object they come out of, and both
 * live in state that belongs to the run. A feature stores its list, the screen or a flow item
 * reads it, and a reset removes it.
 */
#include "services/rewards/reward_screen_helper.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/app_run.h"
#include "framework/screens/screen_manager.h"

namespace lark::services {
namespace {

using enum InventoryItemType;

// Whatever is not listed comes last.
constexpr std::array kDisplayOrder = {Currency1,   SkipAdTicket, Booster1,     Booster2,      Booster3,     Booster4,
                                      PreBooster1, PreBooster2,  X2Multiplier, Booster1Timed, Booster2Timed};

struct State {
  std::map<RewardScreenType, std::vector<RewardData>> rewardData;
  CurvedCollectParameters originFlight;
};

}  // namespace

void RewardScreenHelper::SetRewardData(RewardScreenType type, std::vector<RewardData> rewards) {
  RunState<State>().rewardData[type] = std::move(rewards);
}

void RewardScreenHelper::SetRewardData(RewardScreenType type, std::vector<RewardData> rewards, RectTransform& origin,
                                       CurvedCollectParameters flight) {
  SetRewardData(type, std::move(rewards));
  // The caller's settings are kept except for the start, which is always the origin. A second call
  // replaces the flight, whichever type it was for.
  flight.startingFrom = origin;
  RunState<State>().originFlight = std::move(flight);
}

std::optional<std::vector<RewardData>> RewardScreenHelper::GetRewardData(RewardScreenType type) {
  const auto& lists = RunState<State>().rewardData;
  // Answers a copy, so the stored list stays until it is reset. A stored empty list still counts
  // as present.
  return lists.contains(type) ? std::optional(lists.at(type)) : std::nullopt;
}

void RewardScreenHelper::ResetRewardData(RewardScreenType type) {
  RunState<State>().rewardData.erase(type);
  // A null start is what marks the flight as absent for TryGetOrigin; its other settings may stay
  // behind.
  RunState<State>().originFlight.startingFrom = nullptr;
}

std::optional<CurvedCollectParameters> RewardScreenHelper::TryGetOrigin() {
  const CurvedCollectParameters& flight = RunState<State>().originFlight;
  return flight.startingFrom ? std::optional(flight) : std::nullopt;
}

std::vector<RewardData> RewardScreenHelper::OrderRewards(std::vector<RewardData> rewards) {
  // Sorts by position in kDisplayOrder. X2Multiplier, SkipAdTicket, Currency1 becomes Currency1,
  // SkipAdTicket, X2Multiplier. An unlisted type finds the end, which is after every listed one,
  // and the stable sort keeps such types in the order they came in.
  std::ranges::stable_sort(rewards, {},
                           [](const RewardData& reward) { return std::ranges::find(kDisplayOrder, reward.type); });
  return rewards;
}

void RewardScreenFlowItem::Process(Action onComplete) {
  // With nothing waiting the flow must still go on, so the callback runs at once. Otherwise it
  // passes to the screen.
  if (!RewardScreenHelper::RewardDataExists(_type)) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::RewardScreen, RewardScreenParameters(_type, std::move(onComplete)));
}

}  // namespace lark::services
