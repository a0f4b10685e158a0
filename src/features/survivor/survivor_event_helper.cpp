/*
 * Keeps the survivor event's one cached record and moves it through its states: a run starts in
 * StartEvent, pays through CompleteEvent, and falls back to not started when it is left unfinished
 * or the UTC day changes. Init connects the play button and the timed day check to these methods.
 * Data hands out the cached record itself, so a change to it must be followed by Save, which
 * UpdateEventStatus and UpdateEventStep call. CanPlayRun is the shared gate, asked when a run is
 * offered, continued or paid.
 */
#include "features/survivor/survivor_event_helper.h"

#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "features/survivor/survivor_levels.h"
#include "features/survivor/survivor_transition.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/content/remote_content_system.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/json_fields.h"
#include "framework/persistence/stored_json.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/routine_helper.h"
#include "services/play_checks/enter_gameplay_helper.h"
#include "services/play_checks/survivor_adapter.h"

namespace lark::features {
namespace {

constexpr int kPlayCheckPriority = 100;
constexpr const char* kRewardSource = "survivor_event";

struct State {
  std::optional<SurvivorEventData> data;
  bool shouldGiveLastRewards = false;
  Event<SurvivorEventStatus, SurvivorEventStatus> onStatusChange;
};

}  // namespace

// The stored record's members, in the order they are written.
constexpr auto kRecordFields = [](auto& data, auto& field) {
  // One list serves both writing and reading, so these names are the storage format: after a
  // rename, a record stored earlier would leave that member at its default.
  field("StartTime", data.startTime);
  field("EndTime", data.endTime);
  field("EventDay", data.eventDay);
  field("Step", data.step);
  field("Index", data.index);
  field("DailyIndex", data.dailyIndex);
  field.Number("SurvivorEventStatus", data.status, SurvivorEventStatus::Ended, "survivor event status");
};

std::string SurvivorEventData::Serialize() const { return WriteRecord(*this, kRecordFields); }

SurvivorEventData SurvivorEventData::Parse(const std::string& text) {
  const Json json = Json::parse(text);
  Require(json.is_object(), "The survivor event's record is not an object");
  return FieldReader::ReadObject<SurvivorEventData>(json, kRecordFields);
}

// ---- The record and the play check ----

void SurvivorEventHelper::Init() {
  services::SurvivorAdapter::IsRunOn() = IsRunOn;
  services::SurvivorAdapter::OnPlayButtonClick().Subscribe(&OnPlayButtonClick);
  services::EnterGameplayHelper::AddPlayCheck(PlayButtonCheck, PlayButtonFail, kPlayCheckPriority);
  // From the start, so that a run left over from another day, in progress or ended, is over at the next launch.
  RoutineHelper::RegisterToTimer(SurvivorEventLifeTimeManager::DoTimeCheck,
                                 SurvivorEventLifeTimeManager::NextTimeCheck);
}

SurvivorEventData& SurvivorEventHelper::Data() {
  std::optional<SurvivorEventData>& data = RunState<State>().data;
  // The day check reads it every frame, so a damaged record is logged once and the event starts anew.
  if (!data) data = ReadStoredRecord(kDataKey, &SurvivorEventData::Parse).value_or(SurvivorEventData{});
  return *data;
}

bool SurvivorEventHelper::IsEnabledByConfig() { return ConfigSystem::GetBool(ConfigKeys::SurvivorEventEnabled); }
int SurvivorEventHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::SurvivorEventOpenLevel); }

bool SurvivorEventHelper::IsEventEnabled() {
  return IsEnabledByConfig() && LevelHelper::GetLevelIndex() >= OpenLevel();
}

// A completed event blocks further runs only on its own day. The day is compared here as well as
// in DoTimeCheck, so yesterday's win does not block a run even while the status still says Ended.
bool SurvivorEventHelper::CanPlayRun() {
  if (!IsEventEnabled() || LevelHelper::GetLevelType(LevelHelper::GetLevelIndex()) != LevelType::SurvivorMode) {
    return false;
  }
  // Content may lack a level's boards; a run without them could only go back to the menu.
  for (int stage = 1; stage <= SurvivorEventLevelLoader::kStageCount; ++stage) {
    if (!RemoteContentSystem::LoadText(SurvivorEventLevelLoader::GetLevelPath(stage))) return false;
  }
  // The prize is won once a day: a new day starts the event over.
  return !IsEventCompleted() || Data().eventDay != DateTimeUtils::GetDayUTC();
}

// Compares the day itself, so a run started yesterday is off from midnight UTC, whether or not the
// day check has reset its status yet.
bool SurvivorEventHelper::IsRunOn() {
  return GetEventStatus() == SurvivorEventStatus::InProgress && Data().eventDay == DateTimeUtils::GetDayUTC() &&
         CanPlayRun();
}

// A run started at 23:58 on day 100 and won on day 101 may have been set back to NotStarted, but
// its event day is still 100, so it pays. A run dropped on its own day carries today's number and
// does not pay, and neither does one that has Ended.
bool SurvivorEventHelper::CanPayRun(int index) {
  const SurvivorEventData& data = Data();
  // Each start raises the index, so a run that a newer one has replaced no longer matches.
  if (data.index != index) return false;
  // Dropped by the day check: that run was started on an earlier day, and the new day's event has not begun.
  const bool isDroppedByTheDay =
      data.status == SurvivorEventStatus::NotStarted && data.eventDay != DateTimeUtils::GetDayUTC();
  return (data.status == SurvivorEventStatus::InProgress || isDroppedByTheDay) && CanPlayRun();
}

void SurvivorEventHelper::OnPlayButtonClick() { SurvivorTransitionManager::Load(SceneType::Game); }

bool SurvivorEventHelper::PlayButtonCheck() {
  if (!IsEnabledByConfig()) return true;
  const int level = LevelHelper::GetLevelIndex();
  if (PersistenceManager::Get(kLastIntroShownLevel) == level) return true;
  if (GetEventStatus() != SurvivorEventStatus::NotStarted) return true;
  // Where no run may be played, the play button starts the level as usual.
  if (!CanPlayRun()) return true;
  const int open = OpenLevel();
  // The open level makes its offer whatever the pop-up setting says; the setting governs the later
  // ones. With an open level of 20, those fall on 32, 44 and so on, where CanPlayRun has allowed
  // them.
  if (level == open) return false;
  const bool isAutoPopUp = ConfigSystem::GetBool(ConfigKeys::SurvivorEventAutoPopUpEnabled);
  return !(isAutoPopUp && open < level && (level - open) % kAutoPopUpLevels == 0);
}

void SurvivorEventHelper::PlayButtonFail() {
  // Records the level, so PlayButtonCheck lets the next press at this level through instead of
  // offering the run again.
  OnIntroShow();
  ScreenManager::ShowScreen(ScreenType::SurvivorEventPlayButtonIntroScreen);
}

void SurvivorEventHelper::OnIntroShow() { PersistenceManager::Set(kLastIntroShownLevel, LevelHelper::GetLevelIndex()); }

// Subscribers run between the change and the save: they see the new status in Data while storage
// still holds the earlier record.
void SurvivorEventHelper::UpdateEventStatus(SurvivorEventStatus status) {
  const SurvivorEventStatus old = std::exchange(Data().status, status);
  OnEventStatusChange().Raise(old, status);
  Save();
}

void SurvivorEventHelper::UpdateEventStep(int step) {
  Data().step = step;
  Save();
}

// Writes the whole record, so fields changed directly through Data are stored along with the one
// being updated.
void SurvivorEventHelper::Save() { PersistenceManager::Set(kDataKey, Data().Serialize()); }

void SurvivorEventHelper::OnRetry() { SurvivorEventLifeTimeManager::StartEvent(); }

std::string SurvivorEventHelper::GetRemainingTimeString() {
  return DateTimeUtils::GetSecondsString(Data().endTime - DateTimeUtils::GetSecondsSinceEpochUTC());
}

GenericTimer::Decision SurvivorEventHelper::TimeDecider() {
  switch (GetEventStatus()) {
    case SurvivorEventStatus::NotStarted:
    case SurvivorEventStatus::InProgress:
      return {.state = GenericTimer::EventTimeState::NotStarted, .shouldShowTime = false};
    case SurvivorEventStatus::Ended:
      return {.state = GenericTimer::EventTimeState::Ended,
              .remainingTime = GetRemainingTimeString(),
              .shouldShowTime = true};
  }
  // Reached only by a value outside the three cases; a new status needs its own case above.
  throw Error("Unexpected case");
}

bool& SurvivorEventHelper::ShouldGiveLastRewards() { return RunState<State>().shouldGiveLastRewards; }

Event<SurvivorEventStatus, SurvivorEventStatus>& SurvivorEventHelper::OnEventStatusChange() {
  return RunState<State>().onStatusChange;
}

// ---- Runs ----

int SurvivorEventLifeTimeManager::SurvivorEventDuration() {
  return ConfigSystem::GetInt(ConfigKeys::SurvivorEventLevelDuration);
}

// A retry comes here too, and its new index makes CanPayRun turn down the run it replaces. On the
// same day the reward step is kept and the daily count goes on, say from 2 to 3; on a new day the
// step is 0 and the count 1.
void SurvivorEventLifeTimeManager::StartEvent() {
  SurvivorEventData& data = SurvivorEventHelper::Data();
  const int today = DateTimeUtils::GetDayUTC();
  // Worked out before eventDay is overwritten below; afterwards the two days would always be
  // equal.
  const bool isSameDay = data.eventDay == today;
  data.startTime = DateTimeUtils::GetSecondsSinceEpochUTC();
  data.endTime = data.startTime + SurvivorEventDuration();
  data.eventDay = today;
  ++data.index;
  if (!isSameDay) data.step = 0;
  data.dailyIndex = isSameDay ? data.dailyIndex + 1 : 1;
  // Comes last because it raises the status event and saves: subscribers find the fields above
  // already set, and those are stored with the status.
  SurvivorEventHelper::UpdateEventStatus(SurvivorEventStatus::InProgress);
}

// Runs every frame: once the day has been started over, a later frame changes nothing, and so stores nothing.
void SurvivorEventLifeTimeManager::DoTimeCheck() {
  // The event day is left as it is: CanPayRun recognizes a run dropped by the day change from that
  // old number, and StartEvent uses it to see that a new day has begun.
  const SurvivorEventData& data = SurvivorEventHelper::Data();
  if (data.eventDay == DateTimeUtils::GetDayUTC()) return;
  if (data.step != 0) SurvivorEventHelper::UpdateEventStep(0);
  if (data.status != SurvivorEventStatus::NotStarted) {
    SurvivorEventHelper::UpdateEventStatus(SurvivorEventStatus::NotStarted);
  }
}

// Nothing to do until the day ends, once the record is of today or holds nothing of the day before.
Due SurvivorEventLifeTimeManager::NextTimeCheck() {
  const SurvivorEventData& data = SurvivorEventHelper::Data();
  const bool isClear = data.step == 0 && data.status == SurvivorEventStatus::NotStarted;
  // An old record that still holds a step or a status is due at the next frame. DoTimeCheck then
  // clears it, and the answer after that is the coming midnight UTC.
  if (data.eventDay != DateTimeUtils::GetDayUTC() && !isClear) return Due::NextFrame();
  return DateTimeUtils::DueAt(DateTimeUtils::GetDayStartEpochUTC() + DateTimeUtils::kDaySeconds);
}

std::vector<RewardData> SurvivorEventLifeTimeManager::GetEventRewardData(int step) {
  if (step == 1) return {{InventoryItemType::Currency1, 200}};
  return {{InventoryItemType::Currency1, 10000}, {InventoryItemType::Booster1, 2}, {InventoryItemType::Booster2, 2}};
}

// Step 1 pays and leaves the run in progress. Step 2 ends the event as its last act, so status
// subscribers find the rewards granted and the step already stored.
void SurvivorEventLifeTimeManager::CompleteEvent(int step) {
  const bool isFinal = step == 2;
  InventoryHelper::AddInventoryItems(GetEventRewardData(step), kRewardSource, "", isFinal);
  SurvivorEventHelper::UpdateEventStep(step);
  if (isFinal) SurvivorEventHelper::UpdateEventStatus(SurvivorEventStatus::Ended);
}

// ---- The menu step ----

void SurvivorEventFlowItem::Process(Action onComplete) {
  if (SurvivorEventHelper::IsEnabledByConfig()) {
    // The flag is cleared as it is read, so the prize is shown once. The screen takes over
    // onComplete, and the early return keeps it from being called here too.
    if (std::exchange(SurvivorEventHelper::ShouldGiveLastRewards(), false)) {
      return ScreenManager::ShowScreen(
          ScreenType::SurvivorEventProgressScreen,
          SurvivorEventProgressScreenParameters(SurvivorEventProgressScreenOpenType::Win10, std::move(onComplete)));
    }
    // A run still in progress at this point was left unfinished. Only its status goes back; a
    // first reward step already reached stays for the day.
    if (SurvivorEventHelper::GetEventStatus() == SurvivorEventStatus::InProgress) SurvivorEventHelper::ForceFailEvent();
  }
  Call(onComplete);
}

}  // namespace lark::features
