#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "framework/inventory/reward_data.h"

namespace lark::inline framework {

struct InventoryDataItem;

// How many of each thing the player owns. For a timed kind the count is seconds left: it ticks down while the app runs
// and is rebuilt from a stored end time at start-up and on resume.
//
// A grant may be delayed: it is stored at once, but trackers do not see it until its fly-to animation lands and calls
// ReduceDelayed. The visible count is the stored count less what is still delayed.
class InventoryHelper {
 public:
  // Start-up hook; it comes before anything that grants.
  static void Init();

  // The stored count, or with `isDelayed` the visible one.
  static int GetInventoryItem(InventoryItemType type, bool isDelayed = false);
  static bool HasEnoughAmount(InventoryItemType type, int amount);

  // ---- Grants and spends; each call sends one analytics event, unless every amount is 0 ----

  static void AddInventoryItem(RewardData reward, const std::string& source, const std::string& custom = "",
                               bool delayed = false);
  static void AddInventoryItem(InventoryItemType type, int amount, const std::string& source,
                               const std::string& custom = "", bool delayed = false);
  static void AddInventoryItems(const std::vector<RewardData>& rewards, const std::string& source,
                                const std::string& custom = "", bool delayed = false);
  // Changes and sends nothing when the stored count is too low.
  static bool TrySpendItem(InventoryItemType type, int amount, const std::string& source,
                           const std::string& custom = "");

  // ---- Changes without analytics; see InventoryAnalytics for sending an event of one's own ----

  static void AddInventoryItemSilently(RewardData reward, bool delayed = false);
  // Stores any value, and leaves a timed kind's end time alone.
  static void SetInventoryItem(InventoryItemType type, int amount);
  static void DecreaseInventoryItem(InventoryItemType type, int amount);
  static void CustomDecreaseInventoryItem(InventoryItemType type, int amount) { DecreaseInventoryItem(type, amount); }
  static void ReduceDelayed(InventoryItemType type, int amount);
  // For a timed kind: it will run out `amount` seconds later than its count says.
  static void UpdateInventoryItemEndTime(InventoryItemType type, int amount);
  // For the debug options: sets the count, and a timed kind's end time to match.
  static void DebugSetInventoryItem(InventoryItemType type, int amount);

  // ---- Trackers ----

  // Calls back with the visible count: once now, then at every change, until the owner goes or is removed.
  static void RegisterTracker(Owner owner, InventoryItemType type, std::function<void(int)> callback);
  static void RemoveTracker(Owner owner, InventoryItemType type);
  static void TriggerTracker(InventoryItemType type, bool delay = true);

  // ---- Kinds ----

  static bool IsTimedItem(InventoryItemType type);
  // Boosters and pre-boosters, timed or not.
  static bool IsBoosterType(InventoryItemType type);
  static const InventoryDataItem& GetDataItem(InventoryItemType type);
  static int GetDefaultValue(InventoryItemType type);
  // A countdown text for unlimited lives, else the number.
  static std::string GetAmountString(RewardData reward);
};

}  // namespace lark::inline framework
