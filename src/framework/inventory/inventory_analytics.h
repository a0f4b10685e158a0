#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "framework/analytics/parameters.h"
#include "framework/inventory/inventory_data.h"
#include "framework/inventory/reward_data.h"

namespace lark::inline framework {

// What analytics hears of the inventory: an event for every grant and spend, and the counts on every other event.
// Nothing here changes a count. A kind that a list names twice is reported once, with its sum; a list of nothing but
// zeros is not reported.
class InventoryAnalytics {
 public:
  using Rewards = std::vector<RewardData>;

  // Called by InventoryHelper::Init.
  static void Init();

  static void SendInventoryGain(const Rewards& rewards, const std::string& source, const std::string& custom = "");
  static void SendInventorySpend(const Rewards& rewards, const std::string& source, const std::string& custom = "");
  // The same with further parameters; one that the event already has throws.
  static void CustomSendInventoryGain(const Rewards& rewards, const Parameters& extra, const std::string& source,
                                      const std::string& custom = "", bool addOnlyCustomParameters = false);
  static void CustomSendInventorySpend(const Rewards& rewards, const Parameters& extra, const std::string& source,
                                       const std::string& custom = "");

  // Raised for each reward of those events, with a spend as a negative amount. The ad network's tracker listens.
  static Event<InventoryItemType, std::int64_t>& OnResourceTransaction();

  // False for the frequent events that carry no counts.
  static bool ShouldSendInventoryEvent(std::string_view eventName);
  // The capped counts by analytics slot, without the pre-boosters, joined by commas.
  static std::string GetInventoryCounts();
  static std::string GetPreBoosterCounts() { return GetInventoryCounts(); }
  // The capped amounts by analytics slot, joined by commas.
  static std::string GetGainOrSpendInventoryCounts(const Rewards& rewards);
  // The amounts by name: {"currency_1_gain", 50}.
  static Parameters GetGainOrSpendInventoryCountsCustom(std::string_view postfix, const Rewards& rewards);
  // Every kind's stored count, as compact JSON.
  static std::string GetInventoryAnalyticsParameters();
  static std::optional<InventoryItemType> GetTypeForMap(AnalyticsMappingEnum slot);
};

}  // namespace lark::inline framework
