/*
 * Runs the event: it keeps the stored run, counts wins, drops simulated rivals, grants prizes and
 * ends a run on a loss or when its time is up. Init reads the stage data and hooks the handlers to
 * the level's end, the scene unload and the one-second timer. A won level goes through ProcessWin
 * and a lost one through ProcessFail; both thin the crowd and then may move the event state, which
 * decides the stage and whether the player can join. The record is cached in the run state, and a
 * change to it lasts only once Store has written it.
 */
#include "features/win_streak_event/win_streak_event_helper.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"
#include "engine/core/formats.h"
#include "engine/core/random.h"
#include "features/level_won/success_screen_banner.h"
#include "features/win_streak_event/win_streak_event_adapter.h"
#include "features/win_streak_event/win_streak_event_flow_item.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/logging/log.h"
#include "framework/migration/migration_checker.h"
#include "framework/persistence/stored_json.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "menu/profile/profile_helper.h"
#include "monetization/end_game_offer/fail_warning_helper.h"
#include "monetization/end_game_offer/level_fail_end_game_offer_helper.h"

namespace lark::features {
namespace {

using Helper = WinStreakEventHelper;
using menu::AvatarElementType;
using menu::ProfileHelper;

constexpr const char* kRewardSource = "win_streak_event";

struct TimeListener {
  Owner owner;
  std::function<void(int)> listener;
};

// Lives for one run of the app. Only the record is written to storage; the flags, the last dropped
// rivals and the listeners start afresh with the next launch.
struct State {
  std::map<EventStage, WinStreakEventData> eventDatas;
  std::optional<WinStreakPersistedData> record;
  // Refreshed at every scene unload; until the first the event is closed.
  bool isEnable = false;
  // The highest int keeps IsOpen false until the first scene unload reads the configured level.
  int openLevel = INT_MAX;
  bool isStage2Enabled = false;
  std::vector<BotInfo> lastDroppedBots;
  bool isFailedForFlow = false;
  bool showAnimationAfterDataSet = false;
  bool showNightPopUp = false;
  std::vector<TimeListener> timeListeners;
};

State& Run() { return RunState<State>(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }
int Today() { return DateTimeUtils::GetDayUTC(); }

// Loads the record if needed, so the dereference always finds one. The reference points into the
// cache: a change made through it is seen everywhere at once but is not saved until Store is
// called.
WinStreakPersistedData& Record() {
  Helper::GetPersistedData();
  return *Run().record;
}

// Reads the cache without loading it, so the record must have been fetched through Record or
// GetPersistedData, or set, before this runs.
void Store() { PersistenceManager::Set(WinStreakEventPersistedTypes::kPersistedDataString, Run().record->Serialize()); }

void SetState(EventState state) {
  Record().eventState = state;
  Store();
}

// Relies on the order of the state numbers: CompletedFirst, InSecond and CompletedSecond all lie
// above InFirst, so a night run counts as a completed day too.
bool IsDayCompleted() { return Record().eventState > EventState::InFirst; }

LevelType PlayedLevelType() { return LevelHelper::GetPlayedLevel().type; }

bool IsHeld() { return DynamicFlowSystem::GetStatus(DynamicFlowEvent::WinStreak) == EventFlowHoldStatus::BeingHold; }

std::string DataPath(EventStage stage) {
  return fmt::format("data/EventData/{}/WinStreakEventData.json", EnumName(stage));
}

// Expects the record as it is after the drop. With 79 rivals left and 20 just dropped it reports
// 80 users now and 100 before, the player included.
void SendWinEvent(const BotDrop& drop, int dropped) {
  const WinStreakPersistedData& record = Record();
  const int users = record.BotCount() + 1;
  AnalyticsManager::SendEvent(
      WinStreakEventHelper::kAnalyticsEvent,
      {{"level_attempt_uuid", LevelHelper::GetAttemptId()},
       {"level_type", EnumName(PlayedLevelType())},
       {"ws_stage", std::to_string(record.winCount)},
       {"ws_user_count", std::to_string(users)},
       {"prev_ws_user_count", std::to_string(users + dropped)},
       {"overall_ws_no", std::to_string(record.id)},
       {"daily_ws_no", std::to_string(PersistenceManager::Get(WinStreakEventPersistedTypes::kDailyJoinCount))},
       {"pass_rate", FormatFixed(drop.passRate, 2)},
       {"is_ego_used", drop.isEgoUsed ? "1" : "0"},
       {"pass_rate_adjusted", FormatFixed(drop.adjustedPassRate, 2)},
       {"start_source", record.startSource.value_or("")}});
}

void OpenLoseScreen(EventStage stage, SceneType sceneAfterEnd) {
  WinStreakEventScreenParameters parameters;
  parameters.openType = WinStreakEventScreenOpenType::Lose;
  parameters.isFirstOpen = false;
  parameters.sceneAfterEnd = sceneAfterEnd;
  ScreenManager::ShowScreen(Helper::EventScreenType(stage), parameters);
}

void AddDebugOptions() {
  DebugOptions::Category("Win Streak Event")
      .Value("WinStreakEventStreak", [] { return Helper::GetPersistedData().winCount; })
      .Value("WinStreakEventState", [] { return Helper::GetPersistedData().eventState; })
      .Value("WinStreakEventStage", [] { return Helper::GetEventStage(); })
      .Action("IncreaseWinStreakEvent",
              [] {
                ++Record().winCount;
                Helper::CalculateBotsDrop(LevelType::Hard);
                Store();
              })
      .Action("CompleteStageSR", Helper::ProcessEventWinState)
      .Action("ResetEventSR", [] { SetState(EventState::NotParticipated); })
      .Action("FailEventSR", Helper::ProcessEventFailState);
}

}  // namespace

// ---- Start-up ----

void WinStreakEventHelper::Init() {
  State& state = Run();
  for (const EventStage stage : {EventStage::Day, EventStage::Night}) {
    state.eventDatas[stage] = WinStreakEventData::Parse(Assets::Read(DataPath(stage)));
  }
  WinStreakEventAdapter& adapter = WinStreakEventAdapter::Get();
  adapter.shouldShowWinAnimation = ShouldShowWinAnimation;
  adapter.winAnimationScreenType = [] { return EventScreenType(GetEventStage()); };
  monetization::EndGameOfferAdapter::Get().isInWinStreakStage = [] { return IsParticipated(); };
  MigrationAdapter::Get().migrateWinStreakStage2 = MigrateStage2;

  // One pass right away moves on a run that expired while the app was closed, without waiting for
  // the first tick.
  OnSecondPass();
  TimerHelper::RegisterToTimer(Owner::App(), OnSecondPass);

  LevelEnd::OnWon(Owner::App(), {.gather = OnLevelSuccessGather, .distribute = OnLevelSuccessDistribute});
  GameEventHubHelper::Register(Owner::App(), GameEventType::Quit,
                               {.gather = OnFailGather, .distribute = OnQuitDistribute});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelRetry,
                               {.gather = OnFailGather, .distribute = OnRetryDistribute});
  GameEventHubHelper::Register(Owner::App(), GameEventType::EndGameOfferRejected,
                               {.gather = OnFailGather, .distribute = OnEndGameOfferRejectedDistribute});
  GameEventHubHelper::Register(Owner::App(), GameEventType::EndGameOfferUsed, {.distribute = OnEgoUsed});

  using monetization::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(kWarningType, IsWarningExist, kWarningName, kWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(kWarningType, IsWarningExist, kWarningName, kWarningPriority);

  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe([](GameType) { ProcessEventFailState(); });
  SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
  DynamicFlowSystem::SetFlowItem(DynamicFlowEvent::WinStreak, std::make_shared<WinStreakEventFlowItem>(true));
  AddDebugOptions();
}

// ---- Data and switches ----

const WinStreakEventData& WinStreakEventHelper::GetEventData(EventStage stage) {
  const auto found = Run().eventDatas.find(stage);
  Require(found != Run().eventDatas.end(), "The win-streak event has no data for the {} stage", EnumName(stage));
  return found->second;
}

void WinStreakEventHelper::SetEventData(EventStage stage, WinStreakEventData data) {
  Run().eventDatas[stage] = std::move(data);
}

// Falls back to the day's data while the night is switched off, even if the stored state still
// belongs to the night.
const WinStreakEventData& WinStreakEventHelper::GetEventData() {
  const bool isNight = IsStage2Enabled() && GetEventStage() == EventStage::Night;
  return GetEventData(isNight ? EventStage::Night : EventStage::Day);
}

bool WinStreakEventHelper::IsEnable() { return Run().isEnable; }
int WinStreakEventHelper::OpenLevel() { return Run().openLevel; }
bool WinStreakEventHelper::IsStage2Enabled() { return Run().isStage2Enabled; }
bool WinStreakEventHelper::IsOpen() { return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel(); }

// The switches are refreshed first because IsOpen reads them. A night state survives only while
// the event is open and the night is enabled. With just the night turned off it steps back to
// CompletedFirst; with the whole event closed it passes through that and ends, like any day state,
// at NotParticipated.
void WinStreakEventHelper::OnSceneUnload(SceneType) {
  State& state = Run();
  state.isStage2Enabled = ConfigSystem::GetBool(ConfigKeys::WinStreakEventNightEnabled);
  state.isEnable =
      ConfigSystem::GetBool(ConfigKeys::WinStreakEventDayEnabled) && LevelHelper::GetLevelIndex() > kMinLevelIndex;
  state.openLevel = ConfigSystem::GetInt(ConfigKeys::WinStreakEventOpenLevel);
  if (GetEventStage() == EventStage::Night) {
    if (IsOpen() && state.isStage2Enabled) return;
    SetState(EventState::CompletedFirst);
  }
  if (!IsOpen()) SetState(EventState::NotParticipated);
}

// ---- The record ----

const WinStreakPersistedData& WinStreakEventHelper::GetPersistedData() {
  // Looks in the cache, then in storage. Where storage yields no record, a new one with Id 0 is
  // cached and saved, so callers get a valid reference in each case.
  std::optional<WinStreakPersistedData>& cache = Run().record;
  if (cache) return *cache;
  if (auto stored = ReadStoredRecord(WinStreakEventPersistedTypes::kPersistedDataString, &WinStreakPersistedData::Parse,
                                     {DamageLog::Error, "win-streak record"})) {
    return cache.emplace(std::move(*stored));
  }
  SetPersistedData({});
  return *cache;
}

void WinStreakEventHelper::SetPersistedData(WinStreakPersistedData data) {
  Run().record = std::move(data);
  Store();
}

EventStage WinStreakEventHelper::GetEventStage() { return features::GetEventStage(GetPersistedData().eventState); }

// ---- Taking part ----

bool WinStreakEventHelper::IsParticipated(EventStage* stage) {
  if (GameControllerData::GetActiveGameType() != GameType::Normal) {
    if (stage) *stage = EventStage::Day;
    return false;
  }
  if (stage) *stage = GetEventStage();
  const EventState state = GetPersistedData().eventState;
  return state == EventState::InFirst || state == EventState::InSecond;
}

// CompletedFirst opens the night, if that is enabled, and closes the day until the state is reset.
// The day's test calls this method again for the night; that call returns before reaching the last
// line, so it goes no deeper.
bool WinStreakEventHelper::CanParticipate(EventStage stage) {
  const EventState state = GetPersistedData().eventState;
  if (state == EventState::CompletedSecond || IsParticipated()) return false;
  if (stage == EventStage::Night) return IsStage2Enabled() && IsDayCompleted();
  return !CanParticipate(EventStage::Night) && !IsDayCompleted();
}

bool WinStreakEventHelper::IsEventCompleted(EventStage stage) {
  const EventState state = GetPersistedData().eventState;
  return stage == EventStage::Day ? state > EventState::InFirst : state == EventState::CompletedSecond;
}

void WinStreakEventHelper::StartEvent(const std::string& source) {
  // This refers to the cache that SetPersistedData overwrites below, so the old Id and day have to
  // be read before that call finishes.
  const WinStreakPersistedData& old = GetPersistedData();
  const int today = Today();
  const int joined = PersistenceManager::Get(WinStreakEventPersistedTypes::kDailyJoinCount);
  // Counts the further runs of a day: the first run sets 0, a second on the same UTC day 1, a
  // third 2.
  PersistenceManager::Set(WinStreakEventPersistedTypes::kDailyJoinCount, old.eventDay == today ? joined + 1 : 0);
  // Has to be asked before the new record is set, since the answer comes from the old state.
  const bool isNight = CanParticipate(EventStage::Night);
  // The crowd is the new stage's own, so that the counters add up to its participant count.
  const EventStage stage = isNight ? EventStage::Night : EventStage::Day;
  const int participants = GetEventData(stage).participantCount;
  std::vector<BotInfo> bots;
  const int icons = ProfileHelper::GetElementCount(AvatarElementType::Icon);
  const int frames = ProfileHelper::GetElementCount(AvatarElementType::Frame);
  // Ids start at 1 and the player takes one of the places, so 100 participants make rivals 1 to
  // 99. A count of 1 makes an empty crowd, which the divisions by rivals plus one can bear.
  for (int id = 1; id < participants; ++id) {
    bots.push_back({.id = id, .iconId = Random().Range(0, icons), .frameId = Random().Range(0, frames)});
  }
  SetPersistedData({.id = old.id + 1,
                    .startTime = Now(),
                    .eventDay = today,
                    .winCount = 0,
                    .eventState = isNight ? EventState::InSecond : EventState::InFirst,
                    .lastRemindedDay = today,
                    .eventCompleteDay = today,
                    .startSource = source,
                    .egoTargetStage = -1,
                    .participantBots = std::move(bots)});
}

// ---- Wins and losses ----

void WinStreakEventHelper::ProcessWin(LevelType levelType, bool isSideSkip) {
  WinStreakPersistedData& record = Record();
  const int steps = GetEventData().stepCount;
  ++record.winCount;
  // A side skip opens no level-won screen: nothing would show the completion or land a prize held back for it.
  if (record.winCount == steps && !isSideSkip) Run().showAnimationAfterDataSet = true;
  Store();
  const int before = record.BotCount();
  const BotDrop drop = CalculateBotsDrop(levelType);
  const int dropped = before - record.BotCount();
  // The prize is read before the stage completes, while its data is still the run's.
  const bool hasReward = IsStepHasReward(record.winCount);
  // The player's part of the whole prize after the drop: 10000 with 4 rivals left gives 2000. The
  // prize screen divides in the same way and must show the same figure.
  const int prize = hasReward ? GetWinStreakEventReward().rewardAmount / (record.BotCount() + 1) : 0;
  if (record.winCount == steps) ProcessEventWinState();
  if (hasReward) {
    // The last argument holds the coins back from the counters until the prize screen releases
    // them. A side skip passes false, since no such screen follows it.
    InventoryHelper::AddInventoryItem(RewardData{InventoryItemType::Currency1, prize}, kRewardSource,
                                      std::to_string(record.winCount), !isSideSkip);
  }
  SendWinEvent(drop, dropped);
}

// The drop comes first because it reads the ratios of the current stage: after a lost night the
// state is CompletedFirst, which would select the day's ratios. The flag lets ShouldShowIntroPopup
// offer a new try with the source "fail".
void WinStreakEventHelper::ProcessFail(LevelType levelType) {
  CalculateBotsDrop(levelType);
  ProcessEventFailState();
  Run().isFailedForFlow = true;
}

// Draws a pass rate from the level type's range, lowers it while a continue is being paid for, and
// removes the matching number of rivals from the record. The removed ones are kept for the
// screens, replacing those of the drop before, even when nobody dropped.
BotDrop WinStreakEventHelper::CalculateBotsDrop(LevelType levelType) {
  WinStreakPersistedData& record = Record();
  std::vector<BotInfo>& bots = record.Bots();
  const int count = static_cast<int>(bots.size());
  const DropRatio& ratio = GetEventData().dropRatio.at(static_cast<std::size_t>(levelType));
  BotDrop drop;
  drop.passRate = Random().Range(ratio.min, ratio.max);
  // The target is the last win count covered, inclusive. With a target of 5, the drops at counts
  // up to 5 take the penalty and the one at 6 does not.
  drop.isEgoUsed = record.winCount <= record.egoTargetStage;
  drop.adjustedPassRate = drop.isEgoUsed ? drop.passRate - kEgoPassRatePenalty : drop.passRate;
  const int dropCount = BotsToDrop(drop.adjustedPassRate, count);
  std::vector<BotInfo> dropped;
  for (int i = 0; i < dropCount; ++i) {
    // The range shrinks with each removal, so a rival cannot be drawn twice. BotsToDrop caps the
    // number at the crowd's size, so the list is not empty when an index is drawn.
    const auto index = Random().Range(0, static_cast<int>(bots.size()));
    dropped.push_back(bots[index]);
    bots.erase(bots.begin() + index);
  }
  Store();
  Run().lastDroppedBots = std::move(dropped);
  return drop;
}

// Rounds up, so a part of a rival costs a whole one: a rate of 0.75 with 10 rivals drops 3. As a
// float, 0.7 lies slightly below its value, which makes the share of 10 just over 3; the small
// subtraction keeps that at 3 instead of 4. A penalty can push the rate below zero, and the clamp
// then drops the whole crowd and no more.
int WinStreakEventHelper::BotsToDrop(float adjustedPassRate, int count) {
  const double share = (1.0 - static_cast<double>(adjustedPassRate)) * count;
  // A rate that sits on a whole count must not round up by a float's last bit.
  return std::clamp(static_cast<int>(std::ceil(share - 1e-4)), 0, count);
}

// The completion day is what OnSecondPass compares with today, so a completed stage holds at least
// until the UTC day changes or the run's time is up. Finishing the day also raises the flag that
// makes the menu offer the night.
void WinStreakEventHelper::ProcessEventWinState() {
  WinStreakPersistedData& record = Record();
  if (record.eventState == EventState::InSecond) {
    record.eventState = EventState::CompletedSecond;
  } else {
    record.eventState = EventState::CompletedFirst;
    Run().showNightPopUp = true;
  }
  record.eventCompleteDay = Today();
  Store();
}

// A lost night falls back to CompletedFirst, from which the night can be joined again; a lost day
// falls back to the start. The win count and the rivals stay in the record until the next run
// replaces them.
void WinStreakEventHelper::ProcessEventFailState() {
  SetState(Record().eventState == EventState::InSecond ? EventState::CompletedFirst : EventState::NotParticipated);
}

// ---- Prizes ----

bool WinStreakEventHelper::IsStepHasReward(int step) {
  const std::vector<RewardInfo>& rewards = GetEventData().rewardInfo;
  return std::ranges::any_of(rewards, [step](const RewardInfo& reward) { return reward.stepIndex == step; });
}

// The flag tells whether the step is the stage's last one, not whether a prize was found; the
// optional tells that.
std::pair<bool, std::optional<RewardInfo>> WinStreakEventHelper::GetStepRewardData(int step) {
  const WinStreakEventData& data = GetEventData();
  const auto found = std::ranges::find(data.rewardInfo, step, &RewardInfo::stepIndex);
  if (found == data.rewardInfo.end()) return {false, std::nullopt};
  return {step == data.stepCount, *found};
}

// Returns the whole prize, not the player's part. With prizes at 6 and 12 wins, a count of 6 gives
// Half and 12 gives Big. A count of 7 gives Big with amount 0, so check IsStepHasReward before
// using the result.
WinStreakRewardData WinStreakEventHelper::GetWinStreakEventReward() {
  const WinStreakPersistedData& record = GetPersistedData();
  const std::vector<RewardInfo>& rewards = GetEventData().rewardInfo;
  const auto found = std::ranges::find(rewards, record.winCount, &RewardInfo::stepIndex);
  const bool isHalf = !rewards.empty() && record.winCount == rewards.front().stepIndex;
  return {.rewardType = isHalf ? WinStreakEventRewardType::Half : WinStreakEventRewardType::Big,
          .rewardAmount = found == rewards.end() ? 0 : found->amount,
          .participantBots = record.participantBots.value_or(std::vector<BotInfo>{})};
}

bool WinStreakEventHelper::IsStepWinAnimationShow(int step) {
  const WinStreakEventData& data = GetEventData();
  // StartEvent raises the Id from 0, so Id 1 is the player's first run.
  const std::vector<int>& steps =
      GetPersistedData().id == 1 ? data.firstTimeWinAnimationShowSteps : data.afterFirstTimeWinAnimationShowSteps;
  return std::ranges::find(steps, step) != steps.end();
}

// A held flow outranks everything. The flag comes before the participation test because it stands
// for runs that have already ended. Asking does not clear it; callers do that through the
// reference handed out further down.
bool WinStreakEventHelper::ShouldShowWinAnimation() {
  if (IsHeld()) return false;
  if (Run().showAnimationAfterDataSet) return true;
  const int wins = GetPersistedData().winCount;
  return IsParticipated() && (IsStepWinAnimationShow(wins) || IsStepHasReward(wins));
}

const std::vector<BotInfo>& WinStreakEventHelper::LastDroppedBots() { return Run().lastDroppedBots; }

// ---- Time ----

void WinStreakEventHelper::RegisterTimeTracker(Owner owner, std::function<void(int)> listener) {
  Run().timeListeners.push_back({std::move(owner), std::move(listener)});
  TriggerTimeLeft();
}

// During a run this is the time to its end: started at 1000 with 3600 seconds to go, it has 600
// left at 4000. It can turn negative until OnSecondPass closes the run. If the day can be joined
// there is nothing to wait for, hence 0; otherwise it counts to the end of the day.
int WinStreakEventHelper::GetTimeLeft() {
  if (IsParticipated()) return GetPersistedData().startTime + kRunSeconds - Now();
  if (CanParticipate(EventStage::Day)) return 0;
  return DateTimeUtils::GetSecondsLeftForDayEnd();
}

void WinStreakEventHelper::TriggerTimeLeft() {
  std::vector<TimeListener>& listeners = Run().timeListeners;
  std::erase_if(listeners, [](const TimeListener& entry) { return !entry.owner.IsAlive(); });
  if (listeners.empty()) return;
  const int left = GetTimeLeft();
  // A listener may add another while it hears the value.
  const std::vector<TimeListener> copy = listeners;
  // An earlier listener may end the owner of a later one, so each owner is checked again just
  // before its call.
  for (const TimeListener& entry : copy) {
    if (entry.owner.IsAlive()) entry.listener(left);
  }
}

void WinStreakEventHelper::OnSecondPass() {
  TriggerTimeLeft();
  const WinStreakPersistedData& record = GetPersistedData();
  // A copy, unlike the record reference beside it, which follows each change below. The last line
  // needs the old value to see whether this pass moved the state.
  const EventState state = record.eventState;
  const int today = Today();
  // With exactly zero seconds left a run still stands; it expires a second later.
  const bool isExpired = record.startTime + kRunSeconds < Now();
  if (isExpired && IsDayCompleted()) ProcessEventFailState();
  const bool isCompleted = state == EventState::CompletedFirst || state == EventState::CompletedSecond;
  // A completed stage starts over on a later UTC day only while the night is enabled. With the
  // night off, the expiry test above does it once the run's time is over.
  if (IsStage2Enabled() && today > record.eventCompleteDay && isCompleted) {
    SetState(EventState::NotParticipated);
  } else if (state == EventState::InFirst && isExpired) {
    ProcessEventFailState();
  }
  // The listeners heard the time left before the check; where it moved the state on, they hear again, or a label
  // would count down to nothing for a second over a stage that can already be joined.
  if (GetPersistedData().eventState != state) TriggerTimeLeft();
}

// ---- The menu's pop-up ----

bool WinStreakEventHelper::IsInFTUELevel(int level) {
  return level >= OpenLevel() && (level - kFirstLoopLevel) % kLoopLevels == 0;
}

// The cases stand in order of precedence and the first match decides the source. The open level
// and the pending night offer return true with an empty source. The stage is set even when the
// answer is false.
bool WinStreakEventHelper::ShouldShowIntroPopup(bool forShow, std::string& source, EventStage& stage) {
  source.clear();
  if (!IsOpen()) {
    stage = EventStage::Day;
    return false;
  }
  stage = GetPersistedData().eventState == EventState::CompletedFirst ? EventStage::Night : EventStage::Day;
  const int level = LevelHelper::GetLevelIndex();
  if (IsParticipated() || !CanParticipate() || level < OpenLevel()) return false;
  if (!PersistenceManager::Get(WinStreakEventPersistedTypes::kFirstIntroPopupShowed)) {
    // Counts as today's reminder, so the daily case stays quiet for the rest of the day.
    Record().lastRemindedDay = Today();
    Store();
    PersistenceManager::Set(WinStreakEventPersistedTypes::kFirstIntroPopupShowed, true);
    source = "intro";
    return true;
  }
  if (level == OpenLevel() || (Run().showNightPopUp && stage == EventStage::Night)) return true;
  if (IsInFTUELevel(level)) {
    source = "loop";
    return true;
  }
  if (Run().isFailedForFlow) {
    source = "fail";
    return true;
  }
  // The reminder invites to the stage that can be joined, which is the night's once the day's is done.
  if (GetPersistedData().lastRemindedDay >= Today() || !CanParticipate()) return false;
  // A mere question leaves the day unmarked, so the later call that does show the pop-up still
  // finds the reminder due.
  if (!forShow) return true;
  Record().lastRemindedDay = Today();
  Store();
  source = "daily";
  return true;
}

bool& WinStreakEventHelper::IsFailedForFlow() { return Run().isFailedForFlow; }
bool& WinStreakEventHelper::ShouldShowInGameAnimationAfterDataSetConsumable() {
  return Run().showAnimationAfterDataSet;
}
bool& WinStreakEventHelper::ShouldShowNightPopUp() { return Run().showNightPopUp; }

// ---- Older saves ----

void WinStreakEventHelper::MigrateStage2() {
  const WinStreakPersistedData& record = GetPersistedData();
  if (record.isParticipated) {
    SetState(EventState::InFirst);
  } else if (record.winCount == 12 && record.eventDay == Today()) {
    SetState(EventState::CompletedFirst);
  }
}

ScreenType WinStreakEventHelper::EventScreenType(EventStage stage) {
  return stage == EventStage::Night ? ScreenType::WinStreakEventScreenNight : ScreenType::WinStreakEventScreen;
}

ScreenType WinStreakEventHelper::IntroScreenType(EventStage stage) {
  return stage == EventStage::Night ? ScreenType::WinStreakEventIntroScreenNight
                                    : ScreenType::WinStreakEventIntroScreen;
}

// ---- The level's events ----

void WinStreakEventHelper::OnLevelSuccessGather(const LevelOutcome&, Parameters& parameters) {
  // After the stage's last win the player no longer takes part, yet the flag set in ProcessWin
  // still makes the second test true, so the banner is not lost.
  if (!IsParticipated() && !ShouldShowWinAnimation()) return;
  const bool isNight = GetEventStage() == EventStage::Night;
  OfferSuccessBanner(parameters, kBannerEvent, kBannerPriority, isNight ? kNightBannerTemplate : kDayBannerTemplate);
}

void WinStreakEventHelper::OnLevelSuccessDistribute(const LevelOutcome& won, Parameters&) {
  // Only a plain skip is left out. A side skip counts as a win, but its prize goes to the counters
  // at once.
  if (won.ending == LevelEnding::Skipped) return;
  if (IsHeld() || !IsParticipated()) return;
  // The levels of a challenge have no place in the streak.
  if (won.category != LevelCategory::Main) return;
  ProcessWin(won.type, won.ending == LevelEnding::SideSkipped);
}

void WinStreakEventHelper::OnFailGather(Parameters& parameters) {
  if (IsParticipated()) parameters.Set(kFailedParameter, true);
}

void WinStreakEventHelper::OnQuitDistribute(Parameters&) {
  if (!IsParticipated()) return;
  // The stage has to be read before ProcessFail: a lost night turns into CompletedFirst, which
  // maps to the day and would open the day's screen.
  OpenLoseScreen(GetEventStage(), SceneType::Menu);
  ProcessFail(PlayedLevelType());
}

// The loss counts as on quitting, but no lose screen is opened.
void WinStreakEventHelper::OnRetryDistribute(Parameters&) {
  if (IsParticipated()) ProcessFail(PlayedLevelType());
}

void WinStreakEventHelper::OnEndGameOfferRejectedDistribute(Parameters&) {
  EventStage stage = EventStage::Day;
  if (!IsParticipated(&stage)) return;
  // Keeps ShouldShowWinAnimation true after ProcessFail has ended participation, unless the flow
  // is held.
  Run().showAnimationAfterDataSet = true;
  OpenLoseScreen(stage, SceneType::None);
  ProcessFail(PlayedLevelType());
}

void WinStreakEventHelper::OnEgoUsed(Parameters&) {
  if (!ConfigSystem::GetBool(ConfigKeys::WSBExtraBotDropEnabled)) return;
  WinStreakPersistedData& record = Record();
  // A continue at 3 wins with a window of 2 covers the drops up to win count 5. Another continue
  // moves the target on from the count reached by then; the windows do not add up.
  record.egoTargetStage = record.winCount + kEgoWindowWins;
  Store();
}

}  // namespace lark::features
