#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/inventory/inventory_item_type.h"

namespace lark::inline framework {

// A kind's position in the count strings of analytics events. Spelled as the reports spell them.
enum class AnalyticsMappingEnum {
  none = 0,
  currency_1 = 1,
  currency_2 = 2,
  currency_3 = 3,
  booster_1 = 4,
  booster_2 = 5,
  booster_3 = 6,
  booster_4 = 7,
  Life = 8,
  free_booster_1 = 9,
  free_booster_2 = 10,
  free_booster_3 = 11,
  free_booster_4 = 12,
  UnlimitedLifeTimed = 13,
  no_ads = 14,
  wheel_of_luck_ticket = 15,
  skip_ad_ticket = 16,
  x2_multiplier = 17,
  pre_booster_1 = 18,
  pre_booster_2 = 19,
  pre_booster_3 = 20,
  pre_booster_1_timed = 21,
  pre_booster_2_timed = 22,
  pre_booster_3_timed = 23,
  energy = 24,
};

struct InventoryDataItem {
  InventoryItemType type = InventoryItemType::Currency1;
  int defaultValue = 0;
  bool isTimed = false;  // The count is seconds left.
  AnalyticsMappingEnum mappingEnum = AnalyticsMappingEnum::none;
  bool isRestorable = false;
};

// The item table, assets/data/InventoryData.json: one row per kind, in kind order.
const std::vector<InventoryDataItem>& InventoryData();
// An authoring aid: declares InventoryItemType from the names in a table file, in that folder's inventory_item_type.h.
// Answers whether the header changed.
bool SaveInventoryItemType(const std::filesystem::path& tableFile, const std::filesystem::path& headerFolder);

class InventoryKeynameHelper {
 public:
  static std::string GetKey(InventoryItemType type);
  static std::string GetEndTimeKey(InventoryItemType type);
  static const std::string& GetAnalyticsName(InventoryItemType type);
};

// The stored counts and end times, without listeners or analytics: for InventoryHelper and for save migration.
class InventoryPersistence {
 public:
  static int Get(InventoryItemType type);
  static void Set(InventoryItemType type, int value);
  static int GetEndTime(InventoryItemType type);
  static void SetEndTime(InventoryItemType type, int value);
  // Makes the next reads go to the store; for whoever empties it.
  static void ClearCache();
};

}  // namespace lark::inline framework
