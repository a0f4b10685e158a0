/*
 * Decides whether a daily reward is due and which one, from two stored numbers: the day of the
 * last claim and the calendar index it took. The calendar itself comes from a JSON file chosen by
 * the configured version and is kept for the run until that version changes.
 */
#include "features/daily_reward/daily_reward_helper.h"

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/error.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/time/date_time_utils.h"
#include "platform/preferences.h"

namespace lark::features {
namespace {

using Rewards = DailyRewardHelper;

const PersistedItem<int> kLastClaimDate{"DailyRewardLastClaimDate", 0};
// Starts at -1 so that the first claim takes index 0.
const PersistedItem<int> kLastClaimedIndex{"LastClaimedDailyRewardIndex", -1};

struct State {
  int version = -1;
  std::vector<DailyRewardItemData> items;
};

std::vector<DailyRewardItemData> Read(int version) {
  const Json json = Assets::ReadJson(fmt::format("data/EventData/DailyReward{}.json", version));
  std::vector<DailyRewardItemData> items;
  for (const Json& item : json.at("data")) {
    const Json& reward = item.at("reward");
    items.push_back(
        {.day = item.at("day"), .isGiftBox = item.at("isGiftBox"), .reward = {reward.at("Type"), reward.at("Amount")}});
  }
  // Seven days are guaranteed here, so callers may index the calendar without checking.
  Require(std::ssize(items) >= Rewards::kCalendarDays, "The daily reward {} holds {} days", version, items.size());
  return items;
}

// A claim date that is stored but cannot be read counts as today's, so that the damage costs a day's reward instead of
// paying a second one.
int LastClaimDate() {
  const int date = PersistenceManager::Get(kLastClaimDate);
  if (date != kLastClaimDate.defaultValue || !platform::Prefs().HasKey(kLastClaimDate.key)) return date;
  PersistenceManager::Set(kLastClaimDate, DateTimeUtils::GetDayUTC());
  return PersistenceManager::Get(kLastClaimDate);
}

}  // namespace

bool Rewards::ShouldGetDailyReward() {
  // The level is tested first, so a player below it never reaches the repair in LastClaimDate. A
  // stored day later than today refuses as well.
  return LevelHelper::GetLevelIndex() >= kMinLevel && LastClaimDate() < DateTimeUtils::GetDayUTC();
}

// Wraps after the seventh day: a last index of 6 gives 7 % 7 = 0.
int Rewards::GetDailyRewardDayToClaim() { return (PersistenceManager::Get(kLastClaimedIndex) + 1) % kCalendarDays; }

void Rewards::OnClaim(int rewardIndex) {
  PersistenceManager::Set(kLastClaimDate, DateTimeUtils::GetDayUTC());
  PersistenceManager::Set(kLastClaimedIndex, rewardIndex);
}

// A new configuration may name another version, which is read at the next ask.
const std::vector<DailyRewardItemData>& Rewards::GetDailyRewardItems() {
  State& state = RunState<State>();
  const int version = ConfigSystem::GetInt(ConfigKeys::DailyRewardJson);
  if (state.version != version) {
    state.items = Read(version);
    // Set only after the read succeeded, so a failed one is tried again at the next ask.
    state.version = version;
  }
  return state.items;
}

}  // namespace lark::features
