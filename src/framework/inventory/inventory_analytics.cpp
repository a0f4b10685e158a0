/*
 * Turns inventory changes and counts into analytics parameters. The gain and spend methods end in
 * Send, which builds a standard and a custom parameter set, sends the event and then raises
 * OnResourceTransaction. The joined count strings come from JoinBySlot, which walks the numbered
 * slots and looks up the kind of each in a map. Init has to fill that map first, or every slot
 * reads 0; it also subscribes AddCountsToAnyEvent, which puts the counts on other events.
 */
#include "framework/inventory/inventory_analytics.h"

#include <algorithm>
#include <array>
#include <map>

#include <fmt/ranges.h>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/logging/log.h"

namespace lark::inline framework {
namespace {

using Slot = AnalyticsMappingEnum;
using Rewards = InventoryAnalytics::Rewards;

// The reports expect this many slots, most of them unused.
constexpr int kLastSlot = 63;

// Each cap holds up to and including its slot.
constexpr std::pair<Slot, int> kCaps[] = {
    {Slot::currency_3, 9'999'999},
    {Slot::booster_4, 9'999},
    {Slot::Life, 9},
    {Slot::UnlimitedLifeTimed, 99'999},
    {Slot::no_ads, 9},
    {Slot::skip_ad_ticket, 999},
    {Slot::pre_booster_3, 99'999},
    {Slot::pre_booster_3_timed, 9'999},
    {Slot::energy, 99'999},
};

constexpr std::string_view kIgnoredEvents[] = {"ad_impression", "custom_ad_impression", "popup_open", "popup_close",
                                               "scene_load"};

// How a gain differs from a spend. The sign is applied just for OnResourceTransaction; the amounts
// in the event's parameters are not negated for a spend.
struct Transaction {
  const char* eventName;
  const char* amountKey;
  const char* postfix;
  int sign;
};
constexpr Transaction kGain{"inventory_gain", "gain_amount", "_gain", 1};
constexpr Transaction kSpend{"inventory_spend", "spend_amount", "_spend", -1};

struct State {
  std::map<Slot, InventoryItemType> kindOfSlot;
  Event<InventoryItemType, std::int64_t> onResourceTransaction;
};

// The first entry whose slot is not below the given one wins, so kCaps has to stay in ascending
// slot order. A slot past the last entry is capped at 0.
int CapOf(Slot slot) {
  const auto cap = std::ranges::find_if(kCaps, [slot](const auto& entry) { return slot <= entry.first; });
  return cap == std::end(kCaps) ? 0 : cap->second;
}

enum class PreBoosters { Included, Skipped };

// A value's position stands for its slot, so a slot without a kind still writes a 0. Skipped
// pre-boosters write nothing, and the slots after them move up. The cap is an upper limit only:
// 12,000,000 in currency_3 is written as 9,999,999.
std::string JoinBySlot(PreBoosters preBoosters, const std::function<int(InventoryItemType)>& valueOf) {
  std::vector<int> values;
  for (int number = 1; number <= kLastSlot; ++number) {
    const auto slot = static_cast<Slot>(number);
    const bool isPreBooster = slot >= Slot::pre_booster_1 && slot <= Slot::pre_booster_3_timed;
    if (isPreBooster && preBoosters == PreBoosters::Skipped) continue;
    const auto type = InventoryAnalytics::GetTypeForMap(slot);
    values.push_back(type ? std::min(valueOf(*type), CapOf(slot)) : 0);
  }
  return fmt::to_string(fmt::join(values, ","));
}

int SumOf(const Rewards& rewards, InventoryItemType type) {
  int sum = 0;
  for (const RewardData& reward : rewards) sum += reward.type == type ? reward.amount : 0;
  return sum;
}

// An empty list is dropped like one of zeros, since all_of is true for it. An extra key that a
// parameter set already holds, such as source, throws before the event is sent, and then no
// transaction is raised either.
void Send(const Transaction& transaction, const Rewards& rewards, const std::string& source, const std::string& custom,
          const Parameters& extra, bool isExtraCustomOnly) {
  // A prize or a price of nothing, such as the last ranks' share of a league, changes no count: a row of zeros would
  // only be counted as one more gain or spend.
  if (std::ranges::all_of(rewards, [](const RewardData& reward) { return reward.amount == 0; })) return;
  Parameters parameters{{transaction.amountKey, InventoryAnalytics::GetGainOrSpendInventoryCounts(rewards)},
                        {"source", source},
                        {"custom", custom},
                        {"inventory_counts_2", InventoryAnalytics::GetPreBoosterCounts()}};
  Parameters customParameters = InventoryAnalytics::GetGainOrSpendInventoryCountsCustom(transaction.postfix, rewards);
  customParameters.Add("source", source);
  customParameters.Add("custom", custom);
  for (const auto& [key, value] : extra) {
    // The custom set takes the extras in any case; the flag just keeps them out of the standard
    // one.
    if (!isExtraCustomOnly) parameters.Add(key, value);
    customParameters.Add(key, value);
  }
  AnalyticsManager::SendEvent(transaction.eventName, std::move(parameters), std::move(customParameters));

  // Raised reward by reward, not summed by kind: a spend of 50 and 20 of one kind raises -50 and
  // then -20.
  for (const RewardData& reward : rewards) {
    InventoryAnalytics::OnResourceTransaction().Raise(reward.type, std::int64_t{reward.amount} * transaction.sign);
  }
}

// Ignored events get the parameter as well, with no counts in it.
void AddCountsToAnyEvent(const std::string& eventName, Parameters& parameters) {
  const bool carriesCounts = InventoryAnalytics::ShouldSendInventoryEvent(eventName);
  parameters.Set("inventory_counts", carriesCounts ? InventoryAnalytics::GetInventoryCounts() : "");
}

}  // namespace

void InventoryAnalytics::Init() {
  AnalyticsManager::GatherAnyEventParameters().Subscribe(AddCountsToAnyEvent);
  // A slot can stand for one kind only. When two rows name the same slot, the first keeps it, and
  // the second is logged and left out of the joined strings.
  for (const InventoryDataItem& item : InventoryData()) {
    if (item.mappingEnum != Slot::none && !RunState<State>().kindOfSlot.emplace(item.mappingEnum, item.type).second) {
      Log::Error("Failed adding analytics cache! {}", EnumName(item.type));
    }
  }
}

void InventoryAnalytics::SendInventoryGain(const Rewards& rewards, const std::string& source,
                                           const std::string& custom) {
  CustomSendInventoryGain(rewards, {}, source, custom);
}

void InventoryAnalytics::SendInventorySpend(const Rewards& rewards, const std::string& source,
                                            const std::string& custom) {
  CustomSendInventorySpend(rewards, {}, source, custom);
}

void InventoryAnalytics::CustomSendInventoryGain(const Rewards& rewards, const Parameters& extra,
                                                 const std::string& source, const std::string& custom,
                                                 bool addOnlyCustomParameters) {
  Send(kGain, rewards, source, custom, extra, addOnlyCustomParameters);
}

void InventoryAnalytics::CustomSendInventorySpend(const Rewards& rewards, const Parameters& extra,
                                                  const std::string& source, const std::string& custom) {
  Send(kSpend, rewards, source, custom, extra, /*isExtraCustomOnly=*/false);
}

Event<InventoryItemType, std::int64_t>& InventoryAnalytics::OnResourceTransaction() {
  return RunState<State>().onResourceTransaction;
}

bool InventoryAnalytics::ShouldSendInventoryEvent(std::string_view eventName) {
  return std::ranges::count(kIgnoredEvents, eventName) == 0;
}

std::string InventoryAnalytics::GetInventoryCounts() {
  return JoinBySlot(PreBoosters::Skipped, InventoryPersistence::Get);
}

std::string InventoryAnalytics::GetGainOrSpendInventoryCounts(const Rewards& rewards) {
  return JoinBySlot(PreBoosters::Included, [&](InventoryItemType type) { return SumOf(rewards, type); });
}

Parameters InventoryAnalytics::GetGainOrSpendInventoryCountsCustom(std::string_view postfix, const Rewards& rewards) {
  Parameters amounts;
  for (const RewardData& reward : rewards) {
    // A kind listed twice comes round twice and writes the same sum both times; Set allows that
    // where Add would throw.
    amounts.Set(InventoryKeynameHelper::GetAnalyticsName(reward.type) + std::string(postfix),
                SumOf(rewards, reward.type));
  }
  return amounts;
}

// Unlike the joined strings, this covers kinds without a slot and applies no cap.
std::string InventoryAnalytics::GetInventoryAnalyticsParameters() {
  std::vector<std::string> members;
  for (const InventoryDataItem& item : InventoryData()) {
    members.push_back(fmt::format("\"{}\":{}", InventoryKeynameHelper::GetAnalyticsName(item.type),
                                  InventoryPersistence::Get(item.type)));
  }
  // The doubled braces print as single ones, so currency_1 alone at 50 would give
  // {"currency_1":50}.
  return fmt::format("{{{}}}", fmt::join(members, ","));
}

std::optional<InventoryItemType> InventoryAnalytics::GetTypeForMap(AnalyticsMappingEnum slot) {
  const auto& kindOfSlot = RunState<State>().kindOfSlot;
  const auto found = kindOfSlot.find(slot);
  return found == kindOfSlot.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace lark::inline framework
