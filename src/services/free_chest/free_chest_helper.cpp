/*
 * Works out which set of rewards the chest gives next and how long the player must wait, from a
 * few persisted values and the chest's data asset. Both claim methods grant the current set first
 * and then call OnClaim, which stores the new index and raises the claim event. That order
 * matters, since the current set is derived from the stored index.
 */
#include "services/free_chest/free_chest_helper.h"

#include "engine/core/app_run.h"
#include "framework/config/config_keys.h"
#include "framework/content/data_assets.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/time/date_time_utils.h"

namespace lark::services {
namespace {

constexpr const char* kDataAsset = "data/EventData/FreeChest.json";
// Starting at -1 makes the first claim index (-1 + 1) % count = 0, the first set.
const PersistedItem<int> kLastIndex{"LastFreeChestIndex", -1};
const PersistedItem<int> kLastTime{"LastFreeChestTime", 0};
const PersistedItem<bool> kIntroShown{"FreeChestIntroScreenShown", false};
const PersistedItem<bool> kFreeOpenClaimed{"ShopFreeOpenClaimed", false};

struct State {
  Event<> claimEvent;
};

int Now() { return DateTimeUtils::GetSecondsSinceEpochLocal(); }

std::vector<RewardData> Grant(const std::string& source) {
  std::vector<RewardData> rewards = FreeChestHelper::GetCurrentRewards();
  // Delayed items wait for FreeChestScreen::CloseScreen, which releases the same amounts.
  for (const RewardData& reward : rewards) InventoryHelper::AddInventoryItem(reward, source, "", /*delayed=*/true);
  return rewards;
}

}  // namespace

FreeChestData ParseFreeChestData(const Json& json) {
  FreeChestData data;
  for (const Json& set : json.at("rewardData")) {
    std::vector<RewardData>& rewards = data.rewardData.emplace_back();
    for (const Json& reward : set.at("rewards")) rewards.push_back({reward.at("Type"), reward.at("Amount").get<int>()});
  }
  // GetNextClaimIndex divides by the number of sets, so an empty list has to be refused here.
  Require(!data.rewardData.empty(), "The free chest has no rewards");
  return data;
}

bool FreeChestHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKeys::FreeChestEnabled); }
int FreeChestHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::FreeChestOpenLevel); }
bool FreeChestHelper::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OpenLevel() && IsEnabled(); }

FreeChestData FreeChestHelper::GetData() { return *DataAssets::Get(kDataAsset, ParseFreeChestData); }

// A stored index out of range, as after a shorter list has shipped, wraps round like any other.
int FreeChestHelper::GetNextClaimIndex() {
  const int count = static_cast<int>(GetData().rewardData.size());
  // With 5 sets, a stored 4 gives 0 and a stored 7 gives 3. Adding the count before the second
  // remainder keeps a negative value in range: a stored -3 gives -2, then 3.
  return ((PersistenceManager::Get(kLastIndex) + 1) % count + count) % count;
}

std::vector<RewardData> FreeChestHelper::GetCurrentRewards() {
  return GetData().rewardData.at(static_cast<std::size_t>(GetNextClaimIndex()));
}

bool FreeChestHelper::CanGetFreeChest() {
  // In whole seconds, more than 21599 elapsed means at least 21600, so this turns true just as
  // GetSecondsLeftToClaim reaches 0.
  return IsEntryLevelPassed() && Now() - PersistenceManager::Get(kLastTime) > kRefreshSeconds - 1;
}

int FreeChestHelper::GetSecondsLeftToClaim() { return PersistenceManager::Get(kLastTime) - Now() + kRefreshSeconds; }

void FreeChestHelper::OnClaim(bool isFree) {
  PersistenceManager::Set(kLastIndex, GetNextClaimIndex());
  // The free opening leaves the time alone, so it does not start a wait for the first ad opening.
  if (!isFree) PersistenceManager::Set(kLastTime, Now());
  ClaimEvent().Raise();
}

Event<>& FreeChestHelper::ClaimEvent() { return RunState<State>().claimEvent; }

bool FreeChestHelper::WasIntroShown() { return PersistenceManager::Get(kIntroShown); }
void FreeChestHelper::SetIntroShown() { PersistenceManager::Set(kIntroShown, true); }
bool FreeChestHelper::WasFreeOpenClaimed() { return PersistenceManager::Get(kFreeOpenClaimed); }

std::vector<RewardData> FreeChestHelper::ClaimFree() {
  // The flag is set but not tested here; ShopFreeChest::FreeClaim tests it before calling.
  PersistenceManager::Set(kFreeOpenClaimed, true);
  std::vector<RewardData> rewards = Grant("free_chest_first_open");
  OnClaim(true);
  return rewards;
}

std::vector<RewardData> FreeChestHelper::ClaimForAd() {
  std::vector<RewardData> rewards = Grant("free_chest");
  OnClaim(false);
  return rewards;
}

}  // namespace lark::services
