/*
 * Turns rewards into display texts and analytics strings, and merges lists of them. Whether an
 * amount reads as a time comes from the item table, through InventoryHelper.
 */
#include "framework/inventory/reward_data.h"

#include <algorithm>
#include <array>

#include <fmt/ranges.h>

#include "framework/inventory/inventory_helper.h"
#include "framework/time/date_time_utils.h"

namespace lark::inline framework {

std::string RewardData::GetText() const {
  using enum InventoryItemType;
  if (InventoryHelper::IsTimedItem(type)) return DateTimeUtils::GetSecondsString(amount);
  constexpr std::array kCounted{Booster1, Booster2, Booster3, SkipAdTicket, WheelSpinTicket};
  return std::ranges::count(kCounted, type) ? fmt::format("x{}", amount) : std::to_string(amount);
}

std::vector<RewardData> Simplify(const std::vector<RewardData>& rewards) {
  std::vector<RewardData> merged;
  for (const RewardData& reward : rewards) {
    if (const auto found = std::ranges::find(merged, reward.type, &RewardData::type); found != merged.end()) {
      found->amount += reward.amount;
    } else {
      // A kind met for the first time goes to the end, coins to the front. Booster1 x1, Currency1
      // x50, Booster1 x2 becomes Currency1 x50, Booster1 x3.
      merged.insert(reward.type == InventoryItemType::Currency1 ? merged.begin() : merged.end(), reward);
    }
  }
  return merged;
}

std::string AsRewardString(const std::vector<RewardData>& rewards) {
  std::array<int, kInventoryItemTypeCount> amounts{};
  // The kind's value picks the position and repeated kinds add up. Kinds not in the list stay 0,
  // so even an empty list gives one number per kind.
  for (const RewardData& reward : rewards) amounts.at(static_cast<size_t>(reward.type)) += reward.amount;
  return fmt::to_string(fmt::join(amounts, ","));
}

std::string AsRewardString(RewardData reward) { return AsRewardString(std::vector{reward}); }

std::string EmptyRewardString() { return AsRewardString(std::vector<RewardData>{}); }

}  // namespace lark::inline framework
