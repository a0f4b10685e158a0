/*
 * Turns won levels into stars on a ladder of steps and pays for the steps they complete. Init
 * hooks the class into the adapter; a win then goes through OnLevelSuccess to AddProgress, which
 * updates the record, grants rewards and sends analytics. The cached record and the size of the
 * latest add are shared state: methods taking isBeforeAdd subtract that add to see the ladder as
 * it stood before the win, so AddProgress sets both before it grants anything. The calendar
 * methods describe the event of now, while the ladder follows the length in the stored record.
 */
#include "features/star_collection/star_collection_helper.h"

#include <algorithm>
#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/star_collection_adapter.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/scenes/scene_handler.h"
#include "framework/time/date_time_utils.h"

namespace lark::features {
namespace {

using Helper = StarCollectionHelper;
using Record = StarCollectionPersistedData;

const PersistedItem<std::string> kRecord{"StarCollectionPersistedData", ""};

constexpr int kLevelsBeforeAnyEvent = 4;
constexpr const char* kEndedText = "ENDED";

struct LoadedData {
  EventData data;
  int difficulty = -1;
  EventLengthType lengthType = EventLengthType::Day2;
};

struct State {
  // Not part of the stored record. At 0 the ladder before and after the add is the same, so no
  // step counts as newly completed.
  int lastAddedProgress = 0;
  std::optional<Record> record;
  std::optional<LoadedData> data;
  int increaseAmount = 10;
};

State& S() { return RunState<State>(); }

// Tuesday 0 to Monday 6.
int DayOfEventWeek() { return DateTimeUtils::GetDayOfWeekUTCWithOffset(Helper::kDayOffset); }
// Days 0 and 1 give slot 0, days 2 and 3 slot 1, days 4 to 6 slot 2. The cap is needed on Monday,
// where 6 / 2 is 3.
int Slot() { return std::min(DayOfEventWeek() / 2, 2); }

bool WinStreakIsOpen() { return LevelHelper::GetLevelIndex() >= WinStreakMultiplierManager::OpenLevel(); }

std::string DataPath(EventLengthType lengthType, int difficulty) {
  return fmt::format("data/StarCollection/StarCollectionData{}{}.json",
                     lengthType == EventLengthType::Day2 ? "Short" : "Long", difficulty);
}

// The x2 multiplier goes to its own manager and not to the inventory, but the gain is reported for
// both kinds.
void GrantStepRewards() {
  for (const auto& [reward, index] : Helper::GetEarnedRewardDataWithIndex()) {
    const std::string stage = std::to_string(index + 1);
    if (reward.type == InventoryItemType::X2Multiplier) {
      MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::StarCollection, reward.amount, "collection_event");
    } else {
      InventoryHelper::AddInventoryItem(reward, "star_collection", stage, true);
    }
    AnalyticsManager::SendEvent(
        "inventory_gain", {{"gain_amount", AsRewardString(reward)}, {"source", "collection_event"}, {"custom", stage}});
  }
}

// One event for each step that the latest add reached; their shares add up to the stars added.
void SendProgressEvents(bool isDebug) {
  // With targets 20 and 30, an add of 20 at 15 stars runs from step 0 to step 1: 5 stars fill the
  // first and 15 go to the second. Once the ladder is full, last equals the step count, so the
  // loop also stops at the length.
  const int first = Helper::GetStepDataIndex(true);
  const int last = Helper::GetStepDataIndex(false);
  const std::string multiplier = fmt::format("{:.1f}", isDebug ? 1.0f : MultiplierManager::CurrentTotalMultiplier());
  int remaining = Helper::GetLastAddedProgress();
  for (int index = first; index <= last && index < Helper::GetCollectionLength(); ++index) {
    const int target = Helper::GetStepTarget(index);
    const int share = std::min(remaining, target - Helper::GetProgressInStepForAnalytics(index, true));
    if (share == 0) continue;
    // The step in which the add stopped is not complete yet, so its completed stage is the one
    // before it, which is the plain index when counted from 1.
    AnalyticsManager::SendEvent(
        "star_collection", {{"collection_event_info", Helper::GetEventInfoParameterForAnalytic()},
                            {"current_stage", std::to_string(index + 1)},
                            {"completed_stage", std::to_string(index == last ? index : index + 1)},
                            {"points_earned", std::to_string(share)},
                            {"multiplier", multiplier},
                            {"cum_points_earned", std::to_string(Helper::GetProgressInStepForAnalytics(index, false))},
                            {"stage_target", std::to_string(target)},
                            {"is_updated", WinStreakIsOpen() ? "1" : "0"}});
    remaining -= share;
  }
}

void AddDebugOptions() {
  DebugOptions::Category("Star Collection")
      .Value(
          "IncreaseAmount", [] { return S().increaseAmount; }, [](int amount) { S().increaseAmount = amount; })
      .Action("IncreaseStarCollection", [] {
        Helper::AddProgress(1, S().increaseAmount, true);
        SceneHandler::LoadScene(SceneType::Menu, "Star Collection SR", true);
      });
}

}  // namespace

void Helper::Init() {
  auto& adapter = StarCollectionAdapter::Get();
  adapter.onLevelSuccess = &Helper::OnLevelSuccess;
  adapter.isActive = &Helper::IsEventInProgress;
  adapter.getLastAddedProgress = &Helper::GetLastAddedProgress;
  AddDebugOptions();
}

bool Helper::IsOpen() {
  const int level = LevelHelper::GetLevelIndex();
  return ConfigSystem::GetBool(ConfigKeys::StarCollectionEnabled) && level > kLevelsBeforeAnyEvent &&
         level >= ConfigSystem::GetInt(ConfigKeys::StarCollectionOpenLevel);
}

// Ids rise by one from event to event: slot 2 of week 10 is 32 and slot 0 of week 11 is 33.
int Helper::GetId() { return Slot() + 3 * DateTimeUtils::GetWeekSinceEpochUTCWithOffset(kDayOffset); }

EventLengthType Helper::GetEventLengthType() { return Slot() == 2 ? EventLengthType::Day3 : EventLengthType::Day2; }

int Helper::GetEventLength() { return Slot() == 2 ? 3 : 2; }

int Helper::GetEventTargetDay() {
  // The last day of each slot, counted from Tuesday as 0: Wednesday, Friday and Monday.
  constexpr int kLastDays[] = {1, 3, 6};
  return kLastDays[Slot()];
}

int Helper::GetRemainingSeconds() {
  return DateTimeUtils::GetRemainingSecondsToDayEndWithOffset(GetEventTargetDay(), kDayOffset);
}

std::string Helper::GetRemainingTimeString() {
  return IsEventFinished() ? kEndedText : DateTimeUtils::GetSecondsString(GetRemainingSeconds());
}

// Compares the stored event with the calendar's, so a fresh record with id 0 counts as finished
// too.
bool Helper::IsEventFinished() { return GetPersistedData().id != GetId(); }

bool Helper::IsEventCompleted(bool isBeforeAdd) {
  const int progress = GetPersistedData().progress - (isBeforeAdd ? S().lastAddedProgress : 0);
  // At or past the end: a ladder shortened during the event may leave the stars beyond it.
  return progress >= GetMaximumTarget();
}

// Looks at the ladder before the latest add, so the win that fills it leaves the bar active until
// ResetLastAddedProgress is called.
bool Helper::IsBarActive() { return IsOpen() && !IsEventCompleted(true); }

// Asks that some event was started, not that its id is the calendar's: the last event goes on
// until StartEvent replaces it.
bool Helper::IsEventInProgress() { return IsBarActive() && GetPersistedData().id != 0; }

// A damaged record costs the event it holds, and not every later menu visit.
const Record& Helper::GetPersistedData() {
  std::optional<Record>& record = S().record;
  if (record) return *record;
  if (auto stored = ReadStoredRecord(kRecord, &Record::Parse, {DamageLog::Error, "star collection's record"})) {
    return record.emplace(std::move(*stored));
  }
  // With id 0 no event is in progress, yet the record carries the current length, so GetEventData
  // still has a ladder to choose.
  SetPersistedData({.eventLengthType = GetEventLengthType()});
  return *record;
}

// Cache and storage change together; otherwise GetPersistedData would go on answering the old
// cached record.
void Helper::SetPersistedData(const Record& record) {
  S().record = record;
  PersistenceManager::Set(kRecord, record.Dump());
}

void Helper::StartEvent() {
  // A leftover add would be subtracted from the new progress of 0 and make the progress before the
  // add negative.
  S().lastAddedProgress = 0;
  SetPersistedData({.id = GetId(),
                    .eventLengthType = GetEventLengthType(),
                    .progress = 0,
                    .winStreakStartStep = WinStreakIsOpen() ? 0 : Record::kNotYetOpen});
  MultiplierManager::ResetX2MultiplierCountForStarCollection();
}

int Helper::OnLevelSuccess(float multiplier) { return AddProgress(multiplier, kIncreaseProgressCount, false); }

// The multiplied stars are cut to a whole number: 1.25 times 10 gives 12. Stars beyond the end of
// the ladder are left out of the record but still returned: at 95 of 100, 20 stars add 5 and
// return 20.
int Helper::AddProgress(float multiplierAmount, int progress, bool isDebug) {
  Record record = GetPersistedData();
  const int maximum = GetMaximumTarget();
  const int stars = static_cast<int>((isDebug ? 1.0f : multiplierAmount) * static_cast<float>(progress));
  // The floor of 0 serves a record beyond a shortened ladder: 110 of 100 would otherwise take 10
  // stars away.
  const int added = record.progress + stars < maximum ? stars : std::max(0, maximum - record.progress);

  if (WinStreakIsOpen() && record.winStreakStartStep == Record::kNotYetOpen) {
    // Taken from the progress before this add, and set once per event, as the field no longer
    // equals kNotYetOpen afterwards.
    record.winStreakStartStep = GetStepForProgress(record.progress) + 1;
  }
  record.progress += added;
  // The new progress and this value must both be in place before the two calls below, which work
  // out the completed steps from them.
  S().lastAddedProgress = added;
  SetPersistedData(record);

  GrantStepRewards();
  SendProgressEvents(isDebug);
  return stars;
}

// Parses again only when the configured difficulty or the stored length differs from what is
// loaded. That replaces the data, so a reference to it or to one of its steps must not be kept
// across such a change.
const EventData& Helper::GetEventData() {
  const int difficulty = ConfigSystem::GetInt(ConfigKeys::StarCollectionDifficulty);
  const EventLengthType lengthType = GetPersistedData().eventLengthType;
  std::optional<LoadedData>& loaded = S().data;
  if (!loaded || loaded->difficulty != difficulty || loaded->lengthType != lengthType) {
    loaded = LoadedData{EventData::Parse(Assets::Read(DataPath(lengthType, difficulty))), difficulty, lengthType};
  }
  return loaded->data;
}

const StepData& Helper::GetStepData(int index) { return GetEventData().steps.at(index); }

int Helper::GetStepTarget(int index) { return GetStepData(index).target; }

int Helper::GetCollectionLength() { return static_cast<int>(GetEventData().steps.size()); }

int Helper::GetMaximumTarget() {
  int sum = 0;
  for (const StepData& step : GetEventData().steps) sum += step.target;
  return sum;
}

// A step's end belongs to the next step: with targets 20 and 30, 19 stars give 0, 20 give 1 and 50
// give 2, the step count.
int Helper::GetStepForProgress(int progress) {
  const auto& steps = GetEventData().steps;
  int sum = 0;
  for (int index = 0; index < static_cast<int>(steps.size()); ++index) {
    sum += steps[index].target;
    if (sum > progress) return index;
  }
  return static_cast<int>(steps.size());
}

int Helper::GetStepDataIndex(bool isBeforeAdd) {
  return GetStepForProgress(GetPersistedData().progress - (isBeforeAdd ? S().lastAddedProgress : 0));
}

// Valid only while IsEventCompleted is false for the same argument: a full ladder gives the step
// count as index, for which at() throws.
const StepData& Helper::GetCurrentStepData(bool isBeforeAdd) { return GetStepData(GetStepDataIndex(isBeforeAdd)); }

// With targets 20 and 30 and 35 stars, index 1 gives 15, index 0 gives 35 and index 2 gives -15.
// The size check in the loop allows the step count itself as index.
int Helper::GetProgressInStep(int index, bool isBeforeAdd) {
  int progress = GetPersistedData().progress - (isBeforeAdd ? S().lastAddedProgress : 0);
  const auto& steps = GetEventData().steps;
  for (int before = 0; before < index && before < static_cast<int>(steps.size()); ++before) {
    progress -= steps[before].target;
  }
  return progress;
}

// The clamp needs an upper bound of at least 0, which holds because parsing refuses negative
// targets.
int Helper::GetProgressInStepForAnalytics(int index, bool isBeforeAdd) {
  return std::clamp(GetProgressInStep(index, isBeforeAdd), 0, GetStepTarget(index));
}

std::vector<RewardData> Helper::GetEarnedRewardData() {
  std::vector<RewardData> rewards;
  for (const auto& [reward, index] : GetEarnedRewardDataWithIndex()) rewards.push_back(reward);
  return rewards;
}

// The step reached after the add is left out, as it is still being filled: going from 15 to 35
// stars on targets 20 and 30 earns step 0 alone. Indices count from 0, and the list is empty once
// the latest add is reset.
std::vector<std::pair<RewardData, int>> Helper::GetEarnedRewardDataWithIndex() {
  std::vector<std::pair<RewardData, int>> rewards;
  for (int index = GetStepDataIndex(true); index < GetStepDataIndex(false); ++index) {
    for (const RewardData& reward : GetStepData(index).reward) rewards.emplace_back(reward, index);
  }
  return rewards;
}

std::string Helper::GetEventInfoParameterForAnalytic() {
  const int end = DateTimeUtils::GetSecondsSinceEpochUTC() + GetRemainingSeconds();
  // Counted back from the end by whole days, 2 or 3 of them, since the calendar methods give only
  // the time left.
  const int start = end - GetEventLength() * DateTimeUtils::kDaySeconds;
  return fmt::format("{},{},{}", GetPersistedData().id, start, end);
}

int Helper::GetLastAddedProgress() { return S().lastAddedProgress; }

void Helper::ResetLastAddedProgress() { S().lastAddedProgress = 0; }

}  // namespace lark::features
