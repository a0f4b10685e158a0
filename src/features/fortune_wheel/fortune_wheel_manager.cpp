/*
 * Chooses, pays and reveals the wheel's spins. SelectResultId names a slot without changing
 * anything stored; paying for that slot then goes through Grant, which adds the hidden reward,
 * moves the script on and counts towards the daily quest. A second share may follow, and Claim
 * finally reveals what was granted. The caller carries the spin between these steps, while the
 * place in each script is persisted.
 */
#include "features/fortune_wheel/fortune_wheel_manager.h"

#include <string>

#include "engine/core/random.h"
#include "features/daily_quests/daily_quest_adapter.h"
#include "features/daily_quests/daily_quest_data.h"
#include "features/hub/kivo_feature_hub.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/content/data_assets.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/logging/log.h"

namespace lark::features {
namespace {

namespace Keys = FortuneWheelPersistedTypes;
using enum InventoryItemType;

// Each way of paying keeps its own place, so spins for ads do not use up the ticket script.
const PersistedItem<int>& IndexItem(bool rewarded) {
  return rewarded ? Keys::FortuneWheelRewardedResultIndex : Keys::FortuneWheelTicketResultIndex;
}

// A stored place that the script no longer has, after an update that shortened it, starts the loop again.
int StoredIndex(const FortuneWheelData& wheel, bool rewarded) {
  // With 5 entries of which 2 play once, a stored 6 is read as 2.
  const int index = PersistenceManager::Get(IndexItem(rewarded));
  const int length = static_cast<int>(wheel.Results(rewarded).size());
  return index >= 0 && index < length ? index : wheel.OutOfLoopCount(rewarded);
}

std::vector<RewardIdProbabilityPair> Weights(bool rewarded) {
  using namespace ConfigKeys;
  return rewarded ? ReadProbabilities(ConfigSystem::GetJson(FortuneWheel_RewardedSpinProbabilities),
                                      "rewardedSpinProbabilities")
                  : ReadProbabilities(ConfigSystem::GetJson(FortuneWheel_TicketedSpinProbabilities),
                                      "ticketedSpinProbabilities");
}

// Both ways of paying end here. An id outside the slots makes at() throw before the reward is
// added.
FortuneWheelSpin Grant(int id, bool rewarded) {
  const FortuneWheelData wheel = FortuneWheelManager::GetData();
  const FortuneWheelSpin spin{id, wheel.data.at(id).reward};
  // The last argument hides the amount until Claim reduces the delayed part by as much.
  InventoryHelper::AddInventoryItem(spin.reward, FortuneWheelManager::kSource, std::to_string(id), true);
  // The script moves on even when the slot was drawn from the weights, so its place follows paid
  // spins, not scripted results.
  FortuneWheelManager::IncrementResultId(rewarded);
  DailyQuestAdapter::Get().AddDailyQuestProgression(DailyQuestId::FortuneWheelSpin, 1);
  return spin;
}

}  // namespace

FortuneWheelManager& FortuneWheel() {
  // The unchecked cast relies on the hub holding a FortuneWheelManager under this feature.
  return static_cast<FortuneWheelManager&>(KivoFeatureHubHelper::GetFeatureManager(KivoFeature::FortuneWheel));
}

bool FortuneWheelManager::ShouldShowNotification() const { return IsFeatureEnabled() && TicketCount() > 0; }

bool FortuneWheelManager::ShouldShowIntroScreenInFlow() const {
  return LevelHelper::GetLevelIndex() >= GetOpenLevel() && !PersistenceManager::Get(Keys::FortuneWheelIntroScreenShown);
}

FortuneWheelData FortuneWheelManager::GetData() {
  return *DataAssets::Get("data/EventData/FortuneWheel.json", FortuneWheelData::Parse);
}

int FortuneWheelManager::GetNextResultId(bool rewarded) {
  const FortuneWheelData wheel = GetData();
  // Parse makes sure the looping part is not empty, so the index from StoredIndex is within the
  // script.
  return wheel.Results(rewarded).at(StoredIndex(wheel, rewarded));
}

void FortuneWheelManager::IncrementResultId(bool rewarded) {
  const FortuneWheelData wheel = GetData();
  const int length = static_cast<int>(wheel.Results(rewarded).size());
  // Starting from StoredIndex also repairs a stale place: a stored 6 in that script of 5 counts as
  // 2, and 3 is saved.
  PersistenceManager::Set(IndexItem(rewarded),
                          NextResultIndex(StoredIndex(wheel, rewarded), length, wheel.OutOfLoopCount(rewarded)));
}

int FortuneWheelManager::SelectResultId(bool rewarded) {
  const auto weights = Weights(rewarded);
  if (weights.empty()) return GetNextResultId(rewarded);
  // A list that cannot be drawn from, or names a slot the wheel lacks, gives way to the script.
  const std::optional<int> drawn = SelectProbabilistically(weights, Random().Value());
  // The test is for a drawn value, not a nonzero one, as slot 0 is valid.
  if (drawn && GetData().HasSlot(*drawn)) return *drawn;
  // A failed draw has already been logged by SelectProbabilistically.
  if (drawn) Log::Error("FortuneWheel - The weights name slot {}, which the wheel lacks", *drawn);
  return GetNextResultId(rewarded);
}

int FortuneWheelManager::TicketCount() { return InventoryHelper::GetInventoryItem(WheelSpinTicket); }

FortuneWheelSpin FortuneWheelManager::PayRewardedSpin(int id) { return Grant(id, true); }

std::optional<FortuneWheelSpin> FortuneWheelManager::TryPayTicketSpin(int id) {
  // The ticket goes first; if it cannot be spent, nothing is granted and the script stays put.
  if (!InventoryHelper::TrySpendItem(WheelSpinTicket, 1, kSource, std::to_string(id))) return std::nullopt;
  return Grant(id, false);
}

void FortuneWheelManager::GrantSecondShare(FortuneWheelSpin& spin) {
  // A repeated call adds nothing, which keeps shares equal to the number of grants that Claim has
  // to reveal.
  if (spin.shares > 1) return;
  InventoryHelper::AddInventoryItem(spin.reward, kDoubleSource, std::to_string(spin.id), /*delayed=*/true);
  spin.shares = 2;
}

// A reward of 50 with 2 shares reveals 100.
void FortuneWheelManager::Claim(const FortuneWheelSpin& spin) {
  // Only this spin's hidden shares are shown, so that another flight's share of the same kind stays hidden.
  InventoryHelper::ReduceDelayed(spin.reward.type, spin.reward.amount * spin.shares);
}

}  // namespace lark::features
