/*
 * Loads the item table and serves each kind's count and end time from a cache in front of
 * PersistenceManager. Get and GetEndTime ask the cache first and fill it on a miss, while the
 * setters write to both. The table's row order has to equal the enum's order, as defaults and
 * analytics names are looked up by the enum's number.
 */
#include "framework/inventory/inventory_data.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/utility/enum_updater.h"
#include "framework/utility/text_utils.h"

namespace lark::inline framework {
namespace {

struct State {
  std::map<InventoryItemType, int> counts;
  std::map<InventoryItemType, int> endTimes;
};

std::vector<InventoryDataItem> LoadTable() {
  const Json json = Assets::ReadJson("data/InventoryData.json");
  std::vector<InventoryDataItem> table;
  for (const Json& row : json.at("Items")) {
    // The row's index is taken as the kind and then checked against its name: the row at index 2
    // must bear the name of enum value 2. The size check after the loop catches a table that stops
    // short.
    const auto type = static_cast<InventoryItemType>(table.size());
    Require(row.at("name").get<std::string>() == EnumName(type), "The item table lists the kinds out of order");
    table.push_back({.type = type,
                     .defaultValue = row.at("defaultValue"),
                     .isTimed = row.at("isTimed"),
                     .mappingEnum = ParseEnum<AnalyticsMappingEnum>(row.at("mappingEnum").get<std::string>()).value(),
                     .isRestorable = row.at("isRestorable")});
  }
  Require(table.size() == kInventoryItemTypeCount, "The item table needs a row for every kind");
  return table;
}

}  // namespace

const std::vector<InventoryDataItem>& InventoryData() {
  // Loaded on the first call and kept from then on, so references to its rows stay valid.
  static const auto kTable = LoadTable();
  return kTable;
}

bool SaveInventoryItemType(const std::filesystem::path& tableFile, const std::filesystem::path& headerFolder) {
  // Reads the names directly, since LoadTable would reject a table with kinds that the compiled
  // enum lacks.
  const Json table = Json::parse(ReadFile(tableFile).value());
  std::vector<std::string> names;
  for (const Json& row : table.at("Items")) names.push_back(row.at("name"));
  return EnumUpdater::Update(headerFolder, "inventory_item_type.h", "InventoryItemType", names);
}

// The enum name is part of the stored key, so renaming a kind leaves its saved count behind under
// the old key.
std::string InventoryKeynameHelper::GetKey(InventoryItemType type) {
  return fmt::format("inventory_{}", EnumName(type));
}

std::string InventoryKeynameHelper::GetEndTimeKey(InventoryItemType type) { return GetKey(type) + "_end_time"; }

const std::string& InventoryKeynameHelper::GetAnalyticsName(InventoryItemType type) {
  static const auto kNames = [] {
    std::vector<std::string> names;
    for (const InventoryDataItem& item : InventoryData()) names.push_back(ToUnderscoreCase(EnumName(item.type)));
    return names;
  }();
  return kNames.at(static_cast<size_t>(type));
}

int InventoryPersistence::Get(InventoryItemType type) {
  auto& counts = RunState<State>().counts;
  if (const auto found = counts.find(type); found != counts.end()) return found->second;
  const int defaultValue = InventoryData().at(static_cast<size_t>(type)).defaultValue;
  // The table supplies the default. Whatever comes back is cached, so a value changed in the store
  // by other means goes unseen until ClearCache.
  return counts[type] = PersistenceManager::Get(PersistedItem<int>{InventoryKeynameHelper::GetKey(type), defaultValue});
}

void InventoryPersistence::Set(InventoryItemType type, int value) {
  RunState<State>().counts[type] = value;
  PersistenceManager::Set(PersistedItem<int>{InventoryKeynameHelper::GetKey(type)}, value);
}

int InventoryPersistence::GetEndTime(InventoryItemType type) {
  auto& endTimes = RunState<State>().endTimes;
  if (const auto found = endTimes.find(type); found != endTimes.end()) return found->second;
  return endTimes[type] = PersistenceManager::Get(PersistedItem<int>{InventoryKeynameHelper::GetEndTimeKey(type)});
}

void InventoryPersistence::SetEndTime(InventoryItemType type, int value) {
  RunState<State>().endTimes[type] = value;
  PersistenceManager::Set(PersistedItem<int>{InventoryKeynameHelper::GetEndTimeKey(type)}, value);
}

// Drops counts and end times together. The setters have already passed theirs on to
// PersistenceManager, and the next read asks it again.
void InventoryPersistence::ClearCache() { RunState<State>() = {}; }

}  // namespace lark::inline framework
