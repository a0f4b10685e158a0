#pragma once

#include <string>
#include <vector>

#include "framework/inventory/inventory_item_type.h"

namespace lark::inline framework {

// A reward or a cost. For a timed kind the amount is in seconds.
struct RewardData {
  InventoryItemType type = InventoryItemType::Currency1;
  int amount = 0;

  // As shown under a reward's picture: "250", "x3" or "1h 30m".
  std::string GetText() const;

  bool operator==(const RewardData&) const = default;
};

// One entry per kind with the amounts summed: coins first, the others in the order met.
std::vector<RewardData> Simplify(const std::vector<RewardData>& rewards);

// For analytics: the amount of every kind, in kind order, joined by commas.
std::string AsRewardString(const std::vector<RewardData>& rewards);
std::string AsRewardString(RewardData reward);
std::string EmptyRewardString();

}  // namespace lark::inline framework
