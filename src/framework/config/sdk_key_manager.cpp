/*
 * Looks up service identifiers in a packed JSON table that is parsed on first need and then kept
 * in RunState. Every lookup goes through PackedTable and then matches the name of an enum constant
 * against the entries' key texts. The checks tell a missing entry from an entry that promises a
 * platform value and leaves it empty, and log either.
 */
#include "framework/config/sdk_key_manager.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"
#include "framework/logging/log.h"
#include "framework/utility/system_info.h"

namespace lark::inline framework {

// A field that the JSON leaves out takes the default from SDKKeyData. As both flags default to
// true, an entry that names neither promises a value for both platforms.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SDKKeyData, key, hasAndroidValue, hasIosValue, androidValue, iosValue)

namespace {

struct State {
  std::optional<SDKKeyManager::Table> table;
};

// Null while the table cannot be read; every use tries again.
const SDKKeyManager::Table* PackedTable() {
  auto& table = RunState<State>().table;
  if (!table) {
    try {
      // The assignment comes after reading, parsing and converting, so a throw in any of them
      // leaves the table empty for the next attempt.
      table = nlohmann::json::parse(Assets::Read("data/SDKKeyData.json")).at("Items").get<SDKKeyManager::Table>();
    } catch (const std::exception&) {
      Log::Error("SDK Key Data not found in Resources, check SDK Key window");
    }
  }
  return table ? &*table : nullptr;
}

// Returns a pointer into the given table, so it is good for as long as that table lives and is not
// changed. Of two entries with one key the first is found.
const SDKKeyData* FindOrComplain(const SDKKeyManager::Table& table, SDKSettingsKey key) {
  const auto found = std::ranges::find(table, EnumName(key), &SDKKeyData::key);
  if (found != table.end()) return &*found;
  Log::Error("[SDK Key Manager] No data found for key: {}. Save SDK Manager window to fix it", EnumName(key));
  return nullptr;
}

bool CheckAndroidValue(const SDKKeyData& item) {
  // An entry that promises no value passes, whatever its text holds.
  if (!item.hasAndroidValue || !item.androidValue.empty()) return true;
  Log::Error("[SDK Key Manager] No Android value found for key: {}", item.key);
  return false;
}

bool CheckIosValue(const SDKKeyData& item) {
  if (!item.hasIosValue || !item.iosValue.empty()) return true;
  Log::Error("[SDK Key Manager] No iOS value found for key: {}", item.key);
  return false;
}

}  // namespace

void SDKKeyManager::CheckForData() {
  if (FrameworkChecker::IsInFramework()) return;
  const Table* table = PackedTable();
  if (!table) return;
  for (const SDKSettingsKey key : EnumValues<SDKSettingsKey>()) {
    // Both platforms are checked in separate statements so that an entry lacking both is logged
    // twice; ProcessSDKKeys joins the checks with && and stops at the first.
    if (const SDKKeyData* item = FindOrComplain(*table, key)) {
      CheckIosValue(*item);
      CheckAndroidValue(*item);
    }
  }
}

std::optional<std::string> SDKKeyManager::GetValueForKey(SDKSettingsKey key) {
  const Table* table = PackedTable();
  const SDKKeyData* item = table ? FindOrComplain(*table, key) : nullptr;
  // No message here: PackedTable or FindOrComplain has already logged the reason.
  if (!item) return std::nullopt;
  if (item->hasAndroidValue) return item->androidValue;
  Log::Error("[SDK Key Manager] Error getting value for key: {}, Android value requested on non-Android platform",
             item->key);
  return std::nullopt;
}

bool SDKKeyManager::ProcessSDKKeys() {
  const Table* table = PackedTable();
  return table && ProcessSDKKeys(*table);
}

bool SDKKeyManager::ProcessSDKKeys(const Table& table) {
  const auto isListed = [&](SDKSettingsKey key) { return FindOrComplain(table, key) != nullptr; };
  const auto isFilled = [](const SDKKeyData& item) { return CheckAndroidValue(item) && CheckIosValue(item); };
  // Two passes: every enum constant needs an entry, then every entry, including one whose key
  // matches no constant, needs the values it promises. all_of stops at the first failure, so one
  // call logs one problem.
  return std::ranges::all_of(EnumValues<SDKSettingsKey>(), isListed) && std::ranges::all_of(table, isFilled);
}

SDKKeyManager::Table SDKKeyManager::GetDefaultSDKKeyDataContainer() {
  Table table;
  // The flags keep their default of true and the values stay empty, so this table passes the first
  // pass of ProcessSDKKeys and fails the second until it is filled in.
  for (const SDKSettingsKey key : EnumValues<SDKSettingsKey>()) table.emplace_back().key = EnumName(key);
  return table;
}

void SDKKeyManager::DebugSDKKeys() {
  const Table* table = PackedTable();
  if (!table) return;
  for (const SDKKeyData& item : *table) {
    Log::Info("Key: {}, Android: {}, iOS: {}", item.key, item.hasAndroidValue, item.hasIosValue);
  }
}

}  // namespace lark::inline framework
