/*
 * Supplies the player's id and the device's identifiers. The player's id comes from memory, then
 * from storage, where an id under the old key is first moved to the new one, and is generated only
 * if both are empty. SetUserID keeps memory and storage in step.
 */
#include "framework/backend/kivo_id_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/guid.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

using platform::Prefs;

constexpr const char* kUserIdKey = "KivoUserId";
constexpr const char* kLegacyUserIdKey = "userID";

struct State {
  std::string userId;
  std::string deviceId;
};

// An id under the new key wins and the old one is just deleted. An empty old id is not copied, so
// GetID goes on to generate one.
void MigrateOldUserIdsIfNeeded() {
  if (!Prefs().HasKey(kLegacyUserIdKey)) return;
  if (!Prefs().HasKey(kUserIdKey)) {
    const std::string legacyId = Prefs().GetString(kLegacyUserIdKey);
    if (legacyId.empty()) return;
    Prefs().SetString(kUserIdKey, legacyId);
  }
  Prefs().DeleteKey(kLegacyUserIdKey);
  Prefs().Save();
}

}  // namespace

std::string KivoIdHelper::GetID() {
  // A reference into the run's state, so the id that SetUserID stores below is also what gets
  // returned.
  std::string& id = RunState<State>().userId;
  if (!id.empty()) return id;
  MigrateOldUserIdsIfNeeded();
  id = PersistenceManager::Get(PersistedItem<std::string>{kUserIdKey});
  if (id.empty()) SetUserID(GenerateID());
  return id;
}

void KivoIdHelper::SetUserID(const std::string& id) {
  RunState<State>().userId = id;
  Prefs().SetString(kUserIdKey, id);
  Prefs().Save();
}

std::string KivoIdHelper::GenerateID() { return NewGuid(); }

std::string KivoIdHelper::GetIdfvOrAndroidId() {
  std::string& id = RunState<State>().deviceId;
  try {
    // Kept for the run once read; after a failure it stays empty and the next call tries again.
    if (id.empty()) id = platform::Device().DeviceId();
  } catch (const std::exception& error) {
    Log::Error("Failed to get Android ID: {}", error.what());
  }
  if (!id.empty()) Log::Info("IDFV: {}", id);
  return id;
}

Async<std::string> KivoIdHelper::GetAdvertisingIdAsync() {
  std::string id;
  try {
    if (const platform::AdvertisingId info = platform::Device().GetAdvertisingId(); !info.limitAdTracking) id = info.id;
  } catch (const std::exception& error) {
    Log::Error("Failed to get Google Advertising ID: {}", error.what());
  }
  Log::Info("Google Ad ID: {}", id);
  co_return id;
}

}  // namespace lark::inline framework
