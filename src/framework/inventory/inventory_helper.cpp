/*
 * Writes changed counts through InventoryPersistence, then tells that kind's trackers the visible
 * count. A delayed grant is in the store from the start; its amount is held apart in memory and
 * subtracted only when the visible count is asked for. Timed kinds have an end time as well: ticks
 * lower the count while the end time stands still, and a rebuild at start-up and on regained focus
 * works the count out from the end time again.
 */
#include "framework/inventory/inventory_helper.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/app_run.h"
#include "framework/inventory/inventory_analytics.h"
#include "framework/inventory/inventory_data.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"

namespace lark::inline framework {
namespace {

// A clock that has gone back further than this was set back to gain time.
constexpr int kTimeHackTolerance = 5;

struct Holding {
  // The part of the stored count that trackers do not see yet. Delayed grants raise it and
  // ReduceDelayed lowers it, never below 0.
  int delayed = 0;
  Event<int> trackers;
};

struct State {
  std::array<Holding, kInventoryItemTypeCount> holdings;
};

Holding& HoldingOf(InventoryItemType type) { return RunState<State>().holdings.at(static_cast<size_t>(type)); }

// Never below 0, and never wrapping round.
int ClampedSum(std::int64_t count, std::int64_t change) {
  // The sum is made in 64 bits before it is clamped: 2147483647 + 10 stays at 2147483647, and 3 -
  // 5 gives 0.
  return static_cast<int>(std::clamp<std::int64_t>(count + change, 0, std::numeric_limits<int>::max()));
}

void Store(RewardData reward, bool delayed) {
  // The end time goes first because it is worked out from the count before the grant. With 100
  // seconds left at time 1000, a grant of 60 gives 1160; after the Set below, the 60 would be
  // counted twice.
  InventoryHelper::UpdateInventoryItemEndTime(reward.type, reward.amount);
  if (delayed) HoldingOf(reward.type).delayed = ClampedSum(HoldingOf(reward.type).delayed, reward.amount);
  // A negative stored count is taken as 0, so a grant of 3 on top of -5 leaves 3.
  const int count = std::max(0, InventoryPersistence::Get(reward.type));
  InventoryPersistence::Set(reward.type, reward.amount < 0 ? count + reward.amount : ClampedSum(count, reward.amount));
}

void TickTimedItems() {
  for (const InventoryDataItem& item : InventoryData()) {
    // Asks for the visible count, so a kind whose whole stock is still delayed does not run down
    // before it lands.
    if (item.isTimed && InventoryHelper::GetInventoryItem(item.type, true) > 0) {
      InventoryHelper::DecreaseInventoryItem(item.type, 1);
    }
  }
}

void RebuildTimedItems() {
  const std::int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
  for (const InventoryDataItem& item : InventoryData()) {
    if (!item.isTimed) continue;
    const int count = InventoryPersistence::Get(item.type);
    if (count <= 0) continue;
    const std::int64_t endTime = InventoryPersistence::GetEndTime(item.type);
    // The end time less the count is the moment when the count was last right, which cannot lie
    // ahead of an honest clock. Count 100 and end time 1100 give 1000: at 996 that is within the
    // tolerance, at 990 it is not and the count drops to 0.
    const bool wasClockSetBack = endTime - count > now + kTimeHackTolerance;
    if (wasClockSetBack) InventoryHelper::UpdateInventoryItemEndTime(item.type, 0);
    // With end time 1100, the count becomes 70 at 1030, and 0 at any time from 1100 on.
    InventoryHelper::SetInventoryItem(item.type, wasClockSetBack ? 0 : ClampedSum(endTime, -now));
  }
}

}  // namespace

void InventoryHelper::Init() {
  InventoryAnalytics::Init();
  FocusHelper::OnFocusGained().Subscribe(RebuildTimedItems);
  TimerHelper::RegisterToTimer(Owner::App(), TickTimedItems);
  RebuildTimedItems();
}

int InventoryHelper::GetInventoryItem(InventoryItemType type, bool isDelayed) {
  const int stored = InventoryPersistence::Get(type);
  // Stored 10 with 3 delayed shows 7. A stored count of 0 or less is returned as it is, since the
  // clamp would turn a negative one into 0.
  return isDelayed && stored > 0 ? ClampedSum(stored, -HoldingOf(type).delayed) : stored;
}

// Compares with the stored count, so a delayed grant can be spent before it has landed.
bool InventoryHelper::HasEnoughAmount(InventoryItemType type, int amount) { return GetInventoryItem(type) >= amount; }

void InventoryHelper::AddInventoryItem(RewardData reward, const std::string& source, const std::string& custom,
                                       bool delayed) {
  Store(reward, delayed);
  InventoryAnalytics::SendInventoryGain({reward}, source, custom);
  TriggerTracker(reward.type);
}

void InventoryHelper::AddInventoryItem(InventoryItemType type, int amount, const std::string& source,
                                       const std::string& custom, bool delayed) {
  AddInventoryItem({type, amount}, source, custom, delayed);
}

void InventoryHelper::AddInventoryItems(const std::vector<RewardData>& rewards, const std::string& source,
                                        const std::string& custom, bool delayed) {
  // Each reward is stored and shown by itself, then one event covers the whole list.
  for (const RewardData& reward : rewards) AddInventoryItemSilently(reward, delayed);
  InventoryAnalytics::SendInventoryGain(rewards, source, custom);
}

bool InventoryHelper::TrySpendItem(InventoryItemType type, int amount, const std::string& source,
                                   const std::string& custom) {
  if (!HasEnoughAmount(type, amount)) return false;
  DecreaseInventoryItem(type, amount);
  InventoryAnalytics::SendInventorySpend({{type, amount}}, source, custom);
  return true;
}

void InventoryHelper::AddInventoryItemSilently(RewardData reward, bool delayed) {
  Store(reward, delayed);
  TriggerTracker(reward.type);
}

void InventoryHelper::SetInventoryItem(InventoryItemType type, int amount) {
  InventoryPersistence::Set(type, amount);
  TriggerTracker(type);
}

void InventoryHelper::DecreaseInventoryItem(InventoryItemType type, int amount) {
  // Leaves the end time alone, as a tick needs: the count falls while the clock nears a fixed end.
  // The amount is widened before it is negated, so even the lowest int does not overflow.
  SetInventoryItem(type, ClampedSum(GetInventoryItem(type), -std::int64_t{amount}));
}

void InventoryHelper::ReduceDelayed(InventoryItemType type, int amount) {
  HoldingOf(type).delayed = ClampedSum(HoldingOf(type).delayed, -std::int64_t{amount});
  TriggerTracker(type);
}

void InventoryHelper::UpdateInventoryItemEndTime(InventoryItemType type, int amount) {
  if (!IsTimedItem(type)) return;
  // Starts from the stored count, so an amount of 0 just lines the end time up with that count.
  const std::int64_t secondsLeft = std::int64_t{std::max(0, GetInventoryItem(type))} + amount;
  InventoryPersistence::SetEndTime(type, ClampedSum(DateTimeUtils::GetSecondsSinceEpochUTC(), secondsLeft));
}

void InventoryHelper::DebugSetInventoryItem(InventoryItemType type, int amount) {
  // The count goes first here, the reverse of Store: the end time is then worked out from the new
  // count with nothing added.
  SetInventoryItem(type, amount);
  UpdateInventoryItemEndTime(type, 0);
}

void InventoryHelper::RegisterTracker(Owner owner, InventoryItemType type, std::function<void(int)> callback) {
  HoldingOf(type).trackers.Subscribe(std::move(owner), callback);
  callback(GetInventoryItem(type, true));
}

void InventoryHelper::RemoveTracker(Owner owner, InventoryItemType type) {
  HoldingOf(type).trackers.UnsubscribeAll(owner);
}

// Guarded, so that a faulty counter cannot cut a list of grants short.
void InventoryHelper::TriggerTracker(InventoryItemType type, bool delay) {
  HoldingOf(type).trackers.RaiseGuarded(GetInventoryItem(type, delay));
}

bool InventoryHelper::IsTimedItem(InventoryItemType type) { return GetDataItem(type).isTimed; }

bool InventoryHelper::IsBoosterType(InventoryItemType type) {
  using enum InventoryItemType;
  // Relies on the declaration order of the kinds: one inserted inside either range would count as
  // a booster.
  return (type >= Booster1 && type <= Booster4Timed) || (type >= PreBooster1 && type <= PreBooster3Timed);
}

const InventoryDataItem& InventoryHelper::GetDataItem(InventoryItemType type) {
  // The kind's value is the row number, so the table must keep kind order; at() throws when the
  // row is missing.
  return InventoryData().at(static_cast<size_t>(type));
}

int InventoryHelper::GetDefaultValue(InventoryItemType type) { return GetDataItem(type).defaultValue; }

std::string InventoryHelper::GetAmountString(RewardData reward) {
  if (reward.type == InventoryItemType::UnlimitedLifeTimed) return DateTimeUtils::GetSecondsString(reward.amount);
  return std::to_string(reward.amount);
}

}  // namespace lark::inline framework
