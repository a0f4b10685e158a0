// Mirrors coins, lives, no-ads and the level index on the backend, so that a reinstall gets its progress back. The
// snapshot carries a revision that each push raises by one. At start-up a newer backend wins; from then on the device
// wins every conflict, unless the start-up fetch failed and the backend holds progress that the device has never seen.
// The device knows its own pushes again, so one whose answer it did not live to hear never sets it back.
#pragma once

#include <optional>
#include <string>

#include "engine/core/task.h"
#include "framework/backend/models.h"

namespace lark::inline framework {

class InventorySerializer {
 public:
  // The last revision known to be on the backend.
  static int GetRevision();
  static void SaveRevision(int revision);

  static std::string Serialize(int coin, int life, bool hasNoAds, int level);
  static std::optional<InventoryItemsData> Deserialize(const std::string& items);
};

class InventorySyncService {
 public:
  // The splash calls these two, in this order.
  static Task FetchAndApplyAsync();
  static void StartTracking();

  // Pushes now, or once more after the push that is under way.
  static void SchedulePush();
};

}  // namespace lark::inline framework
