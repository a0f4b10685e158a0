/*
 * Runs the player's one race: joining, counting won levels, ranking and ending. Only the record is
 * stored; the bots' progress, the standings and the end are worked out anew on request from the
 * start time, the clock and the event data. The record is loaded on first use, and changes to it
 * go to memory and then to storage. Init() hooks up won levels and scene changes, so progress is
 * counted and a closed race cleared without a caller's help. The standings need readable event
 * data, which IsEnable() tells without throwing.
 */
#include "features/level_race/level_race_helper.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <sstream>

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/guid.h"
#include "engine/core/random.h"
#include "features/level_race/level_race_flow_items.h"
#include "features/level_won/success_screen_banner.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/logging/log.h"
#include "framework/persistence/stored_json.h"
#include "framework/scenes/scene_handler.h"
#include "framework/time/date_time_utils.h"
#include "menu/profile/profile_helper.h"

namespace lark::features {
namespace {

using menu::ProfileHelper;

// Below each level, how many bots may have a name that nobody chose: most of them early on.
struct GenericNameLimit {
  // The row is for levels strictly below this limit.
  int lowerLevelLimit;
  int min, max;
};
// The first row whose limit is above the level wins, so limits must rise: level 29 takes 2 to 3
// generated names, level 30 takes 1 to 2, and from 150 on there are none. INT_MAX at the end makes
// sure that a row is found.
constexpr std::array<GenericNameLimit, 3> kGenericUsernameLevelLimits{{{30, 2, 3}, {150, 1, 2}, {INT_MAX, 0, 0}}};
// A name list too short for four distinct names must not keep the draw going for ever.
constexpr int kNameDraws = 200;

// With this as the configured open level, the default rule allows the intro at any level.
constexpr int kOpenLevelForEveryLevelIntro = 6;
constexpr int kFirstIntroLevel = 16;
constexpr int kLevelsPerIntro = 12;

struct EventDataCache {
  // The config's file number that the data was read for; a different number makes TryEventData()
  // read again.
  int index = 0;
  std::optional<LevelRaceEventData> data;  // none when the file would not read
};

// What the race keeps in memory. The record's cache is empty until it is first asked for or set,
// and nothing here empties it afterwards.
struct State {
  std::optional<LevelRacePersistedData> cache;
  std::optional<EventDataCache> eventDataCache;
  Event<> onRaceStart;
  std::function<bool(int)> shouldShowIntroAtFlow = [](int level) {
    if (LevelRaceHelper::OpenLevel() == kOpenLevelForEveryLevelIntro) return true;
    // Gives 16, 28, 40 and so on. The lower bound is needed because 4 - 16 = -12 would leave no
    // remainder either.
    return level >= kFirstIntroLevel && (level - kFirstIntroLevel) % kLevelsPerIntro == 0;
  };
};

State& Run() { return RunState<State>(); }

int Now() { return DateTimeUtils::GetSecondsSinceEpochLocal(); }

// The call is made for its side effect of filling the cache. Whoever changes the record through
// this reference must call Store(), or the change lives only in memory.
LevelRacePersistedData& Record() {
  LevelRaceHelper::GetPersistedData();
  return *Run().cache;
}

// Needs a filled cache, so it comes after Record() or an assignment.
void Store() { PersistenceManager::Set(LevelRacePersistedTypes::kPersistedDataString, Run().cache->Serialize()); }

const std::optional<LevelRaceEventData>& TryEventData() {
  const int index = ConfigSystem::GetInt(ConfigKeys::LevelRaceJson);
  std::optional<EventDataCache>& cache = Run().eventDataCache;
  if (cache && cache->index == index) return cache->data;
  // The entry is made before the file is read, so a failure is remembered as well: a broken file
  // is read and logged once for its number, not on each call. The reference returned earlier shows
  // the new content after a change of number.
  cache.emplace(EventDataCache{.index = index});
  try {
    cache->data = LevelRaceEventData::Parse(Assets::Read(LevelRaceFeatureData::DataPath()));
  } catch (const std::exception& error) {
    Log::Error(error, "The level race is off: its event data {} would not read: {}", LevelRaceFeatureData::DataPath(),
               error.what());
  }
  return cache->data;
}

// Blank lines stay in the list; IsTaken() turns them down when they are drawn.
std::vector<std::string> ReadNameList() {
  std::vector<std::string> lines;
  std::istringstream file(Assets::Read("data/FakeNames.txt"));
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

bool IsTaken(const std::vector<std::string>& names, const std::string& name) {
  return name.empty() || std::ranges::find(names, name) != names.end();
}

std::string DrawGenericName(const std::vector<std::string>& taken, const std::string& ownName) {
  std::string name = ProfileHelper::GetRandomName();
  // The first draw was made above, so there are at most 200 in all. After that the last name is
  // used even if it is taken, which keeps the race from failing over a name.
  for (int draw = 1; draw < kNameDraws && (IsTaken(taken, name) || name == ownName); ++draw) {
    name = ProfileHelper::GetRandomName();
  }
  return name;
}

std::string DrawListedName(const std::vector<std::string>& list, const std::vector<std::string>& taken,
                           const std::string& ownName) {
  // An empty list goes straight to the generated name, without a Pick() from nothing.
  for (int draw = 0; draw < kNameDraws && !list.empty(); ++draw) {
    if (std::string name = Random().Pick(list); !IsTaken(taken, name)) return name;
  }
  Log::Error("The race's name list has too few names; a bot gets a generated one");
  return DrawGenericName(taken, ownName);
}

void OnSceneUnload(SceneType) {
  // A running race is dropped when the feature is switched off, its data will not read, or the
  // player's level is below the open level. Asking for the state keeps the reset record from being
  // written again at each scene change.
  if (!LevelRaceHelper::IsOpen() && LevelRaceHelper::GetState() == LevelRaceState::InRace) LevelRaceHelper::ResetRace();
}

void AddDebugOptions() {
  DebugOptions::Category("LevelRace")
      .Value("LevelRaceProgress", &LevelRaceHelper::GetLevelsPassed, &LevelRaceHelper::ForceSetProgress);
}

}  // namespace

// ---- Data ----

std::string LevelRaceFeatureData::DataPath() {
  return fmt::format("data/EventData/LevelRace{}.json", ConfigSystem::GetInt(ConfigKeys::LevelRaceJson));
}

// Returns a reference, so assigning to it replaces the rule that
// LevelRaceHelper::ShouldShowIntroAtFlow() asks.
std::function<bool(int)>& LevelRaceFeatureData::ShouldShowIntroAtFlow() { return Run().shouldShowIntroAtFlow; }

void LevelRaceHelper::Init() {
  LevelEnd::OnWon(Owner::App(), {.gather = OnLevelSuccessGather, .distribute = OnLevelSuccessDistribute});
  SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
  DynamicFlowSystem::SetFlowItem(DynamicFlowEvent::LevelRace, std::make_shared<LevelRaceFlowItem>(true));
  AddDebugOptions();
}

bool LevelRaceHelper::IsEnable() {
  // The switch is tested first, so a race that is turned off does not cause its file to be read
  // here.
  return ConfigSystem::GetBool(ConfigKeys::LevelRaceEnabled) && TryEventData().has_value();
}

int LevelRaceHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::LevelRaceOpenLevel); }
bool LevelRaceHelper::IsOpen() { return IsEnable() && IsEntryLevelPassed(); }
bool LevelRaceHelper::IsEntryLevelPassed() { return LevelHelper::GetLevelIndex() >= OpenLevel(); }

// For code that runs once the race is known to be on: without data this throws, where IsEnable()
// just says false.
const LevelRaceEventData& LevelRaceHelper::GetEventData() {
  const std::optional<LevelRaceEventData>& data = TryEventData();
  Require(data.has_value(), "The level race has no event data");
  return *data;
}

const std::vector<RewardData>& LevelRaceHelper::GetRewardsForRank(int rank) {
  // Ranks count from 0. The data is only sure to hold three places, and at() throws for a rank
  // past the last one listed.
  return GetEventData().rankRewards.at(rank).rewards;
}

const LevelRaceBotDifficultyData& LevelRaceHelper::GetCurrentDifficultyData() {
  // Both ways a difficulty gets into the record, Participate() and Parse, keep it at 0 or 1, and
  // the event data has at least those two.
  return GetEventData().progress.at(GetPersistedData().difficulty);
}

// ---- The record ----

const LevelRacePersistedData& LevelRaceHelper::GetPersistedData() {
  std::optional<LevelRacePersistedData>& cache = Run().cache;
  if (cache) return *cache;
  if (auto stored = ReadStoredRecord(LevelRacePersistedTypes::kPersistedDataString, &LevelRacePersistedData::Parse,
                                     {DamageLog::Error, "level race record"})) {
    return cache.emplace(std::move(*stored));
  }
  // Fills the same cache through SetPersistedData(), so the dereference below has a value. It also
  // writes the reset record to storage.
  ResetRace();
  return *cache;
}

// References from GetPersistedData() see the new values, because the cached record is assigned in
// place. Copy what is still needed before resetting.
void LevelRaceHelper::SetPersistedData(LevelRacePersistedData data) {
  Run().cache = std::move(data);
  Store();
}

void LevelRaceHelper::ResetRace() { SetPersistedData({}); }

// Replaces whatever record there is, without asking whether a race is running. Names and
// difficulty are settled here and stored, so they stay the same for the whole race even if the
// player's level passes the limit.
void LevelRaceHelper::Participate() {
  const int level = LevelHelper::GetLevelIndex();
  SetPersistedData({.levelsPassed = 0,
                    .startSeconds = Now(),
                    .state = LevelRaceState::InRace,
                    .names = GetFakeNames(),
                    .lastProgressSeconds = 0,
                    .raceUuid = NewGuid(),
                    .difficulty = level >= LevelRaceFeatureData::kDifficultyLimitLevel ? 1 : 0});
  // Comes last, so that subscribers already find the new race in the record.
  OnRaceStart().Raise();
}

bool LevelRaceHelper::TryAddProgress() {
  LevelRacePersistedData& record = Record();
  // Without its data the race is off, and is cleared at the next scene change.
  if (record.state != LevelRaceState::InRace || !TryEventData() || record.levelsPassed >= GetLevelGoal()) return false;
  ++record.levelsPassed;
  // GetRankings() settles a tie at the goal by this time. As levels stop counting at the goal, it
  // then stays the moment the player finished.
  record.lastProgressSeconds = Now();
  Store();
  return true;
}

void LevelRaceHelper::ForceSetProgress(int value) {
  LevelRacePersistedData& record = Record();
  if (record.state != LevelRaceState::InRace) return;
  // Taken as given, without the cap at the goal that TryAddProgress() keeps.
  record.levelsPassed = value;
  record.lastProgressSeconds = Now();
  Store();
}

// ---- The clock and the bots ----

int LevelRaceHelper::GetPassedSeconds() { return std::min(GetRaceDuration(), Now() - GetPersistedData().startSeconds); }
// Passed seconds are capped at the race's duration, so this stops at 0. If the clock is set back
// to before the start, they turn negative and more than the full duration remains.
int LevelRaceHelper::GetRemainingSeconds() { return GetRaceDuration() - GetPassedSeconds(); }

int LevelRaceHelper::GetProgressForBot(int botIndex, int passedSecondsOverride) {
  // -1 stands for the present moment; GetRankings() passes another time to look back at the
  // winner's finish.
  const int passed = passedSecondsOverride == -1 ? GetPassedSeconds() : passedSecondsOverride;
  return BotLevelsAfter(GetCurrentDifficultyData().segments.at(botIndex), GetLevelGoal(), passed);
}

int LevelRaceHelper::GetFinishDurationForBot(int botIndex) {
  const std::vector<int>& times = GetCurrentDifficultyData().segments.at(botIndex).segmentLevelTimes;
  int total = 0;
  for (const int time : times) total += time;
  // Not capped by the race's duration, so a slow bot's finish can lie after the end of the race.
  return kBotSegment * total;
}

int LevelRaceHelper::GetFinishSecondsForBot(int botIndex) {
  return GetPersistedData().startSeconds + GetFinishDurationForBot(botIndex);
}

// ---- Standings ----

std::vector<LevelRaceRankingRow> LevelRaceHelper::GetRankings() {
  const LevelRacePersistedData& record = GetPersistedData();
  const int goal = GetLevelGoal();
  const int player = record.levelsPassed;
  std::vector<LevelRaceRankingRow> rows;
  bool isUserPlaced = false;
  const auto addRow = [&rows](std::string name, int progress, int botIndex) {
    // The size is read before the row goes in, so the first row gets order 0.
    rows.push_back({static_cast<int>(rows.size()), std::move(name), progress, botIndex});
  };
  // Bots keep their order among themselves; the player goes in ahead of the first bot they beat.
  for (int i = 0; i < LevelRaceEventData::kBots; ++i) {
    const int bot = GetProgressForBot(i);
    if (!isUserPlaced) {
      // On a tie below the goal the player goes first. With both at the goal the earlier finish
      // counts: a player done 900 seconds after the start is ahead of a bot that takes 1000, while
      // the same second goes to the bot.
      const bool isAhead = player > bot || (player == bot && player < goal) ||
                           (player == bot && record.lastProgressSeconds < GetFinishSecondsForBot(i));
      if (isAhead) {
        addRow(kUserName, player, -1);
        isUserPlaced = true;
      }
    }
    // A record may have no names, or fewer than four; such a bot gets an empty name instead of an
    // exception.
    const bool hasName = record.names && std::ssize(*record.names) > i;
    addRow(hasName ? record.names->at(i) : std::string(), bot, i);
  }
  if (!isUserPlaced) addRow(kUserName, player, -1);

  const auto finishers = std::ranges::count_if(rows, [goal](const auto& row) { return row.progress >= goal; });
  // Until three have finished, the standings are live. Four bots and the player always make five
  // rows, so indexes 3 and 4 below exist.
  if (finishers < 3) return rows;

  // The last two show where they stood when the winner crossed the line.
  const LevelRaceRankingRow& winner = rows.front();
  const int winnerDuration =
      winner.IsUser() ? record.lastProgressSeconds - record.startSeconds : GetFinishDurationForBot(winner.botIndex);
  for (const int index : {3, 4}) {
    // Without this the bots would go on gaining levels with the clock after the places are
    // settled. If the winner took 600 seconds, the bot is counted as of second 600. The player's
    // own count stays.
    if (!rows[index].IsUser()) rows[index].progress = GetProgressForBot(rows[index].botIndex, winnerDuration);
  }
  // Counting back can turn the two around. The swap moves whole rows, so their order values travel
  // with them and no longer match the index.
  if (rows[3].progress < rows[4].progress) std::swap(rows[3], rows[4]);
  return rows;
}

// Time running out, three finishers or the player reaching the goal ends the race. The clock is
// asked first, which spares building the standings. The state is not looked at, so callers check
// that a race is on.
bool LevelRaceHelper::IsEnded() {
  if (GetRemainingSeconds() <= 0) return true;
  const int goal = GetLevelGoal();
  const std::vector<LevelRaceRankingRow> rows = GetRankings();
  if (std::ranges::count_if(rows, [goal](const auto& row) { return row.progress >= goal; }) >= 3) return true;
  return GetLevelsPassed() >= goal;
}

int LevelRaceHelper::GetUserRank() {
  const std::vector<LevelRaceRankingRow> rows = GetRankings();
  // The place is the row's index, from 0 to 4; the search succeeds because GetRankings() puts the
  // player in exactly once.
  return static_cast<int>(std::ranges::find_if(rows, &LevelRaceRankingRow::IsUser) - rows.begin());
}

std::string LevelRaceHelper::GetLevelCountsString() {
  std::string counts;
  for (const LevelRaceRankingRow& row : GetRankings()) {
    // Gives the counts in order of standing, such as "30,28,25,12,4", with no comma at either end.
    if (!counts.empty()) counts += ',';
    counts += std::to_string(row.progress);
  }
  return counts;
}

// Wipes the record, so the rank, the rewards and the closing event parameters have to be fetched
// before this call.
void LevelRaceHelper::EndRace(int /*userOrder*/) { ResetRace(); }

const char* LevelRaceHelper::GetPlaceText(int order) {
  switch (order) {
    case 0:
      return kFirstText;
    case 1:
      return kSecondText;
    case 2:
      return kThirdText;
    default:
      return kLoseText;
  }
}

// ---- For the menu ----

ScreenType LevelRaceHelper::GetScreenTypeToOpen() {
  // Has to come before IsEnded(): a reset record starts at second 0, so its time has long run out
  // and it would open the final standings.
  if (GetState() == LevelRaceState::NotParticipated) return ScreenType::LevelRaceIntroScreen;
  return IsEnded() ? ScreenType::LevelRaceLeaderboardEndScreen : ScreenType::LevelRaceLeaderboardScreen;
}

bool LevelRaceHelper::IsNotificationAvailable() {
  return IsEntryLevelPassed() && GetState() == LevelRaceState::NotParticipated;
}

bool LevelRaceHelper::ShouldShowCompleteBanner() {
  // No banner is offered while the menu flow holds the race's event back.
  return GetState() == LevelRaceState::InRace &&
         DynamicFlowSystem::GetStatus(DynamicFlowEvent::LevelRace) != EventFlowHoldStatus::BeingHold;
}

bool LevelRaceHelper::ShouldShowIntroAtFlow(int level) {
  return GetState() == LevelRaceState::NotParticipated && LevelRaceFeatureData::ShouldShowIntroAtFlow()(level);
}

Parameters LevelRaceHelper::GetEvtParameters(bool isEnd) {
  const LevelRacePersistedData& record = GetPersistedData();
  Parameters parameters{{"event_start_timestamp", std::to_string(record.startSeconds)},
                        {"level_race_uuid", record.raceUuid},
                        {"event_type", isEnd ? "complete" : "start"},
                        {"difficulty", std::to_string(record.difficulty)}};
  // The closing values need the standings, and so the event data; the opening ones come from the
  // record alone.
  if (!isEnd) return parameters;
  const int now = Now();
  const bool hasProgress = record.lastProgressSeconds > 0;
  parameters.Set("event_duration", std::to_string(now - record.startSeconds));
  // Before the first counted level the last progress is 0, and subtracting the start would give a
  // large negative duration.
  parameters.Set("user_duration", hasProgress ? record.lastProgressSeconds - record.startSeconds : 0);
  parameters.Set("user_finish_timestamp", record.lastProgressSeconds);
  parameters.Set("event_end_timestamp", now);
  parameters.Set("level_counts_all", GetLevelCountsString());
  parameters.Set("user_comp_level", record.levelsPassed);
  // Reported from 1, while GetUserRank() counts from 0.
  parameters.Set("user_rank", GetUserRank() + 1);
  return parameters;
}

Event<>& LevelRaceHelper::OnRaceStart() { return Run().onRaceStart; }

// ---- Won levels ----

void LevelRaceHelper::OnLevelSuccessGather(const LevelOutcome&, Parameters& parameters) {
  if (ShouldShowCompleteBanner())
    OfferSuccessBanner(parameters, kBannerEvent, kBannerPriority, kCompleteBannerTemplate);
}

void LevelRaceHelper::OnLevelSuccessDistribute(const LevelOutcome& won, Parameters&) {
  // A skipped level brings no progress in the race.
  if (won.ending == LevelEnding::Skipped) return;
  TryAddProgress();
}

std::vector<std::string> LevelRaceHelper::GetFakeNames() {
  const std::vector<std::string> list = ReadNameList();
  const int level = LevelHelper::GetLevelIndex();
  const GenericNameLimit& limit = *std::ranges::find_if(
      kGenericUsernameLevelLimits, [level](const auto& row) { return row.lowerLevelLimit > level; });
  // The + 1 brings the maximum itself within reach: a row of 2 and 3 gives 2 or 3 names, and a row
  // of 0 and 0 gives none.
  const int genericCount = Random().Range(limit.min, limit.max + 1);
  const std::string ownName = ProfileHelper::GetPlayerName();
  std::vector<std::string> names;
  for (int slot = 0; slot < LevelRaceEventData::kBots; ++slot) {
    // Slots are bot indexes, so the generated names go to the first bots. The names drawn so far
    // are passed along to keep the four apart.
    names.push_back(slot < genericCount ? DrawGenericName(names, ownName) : DrawListedName(list, names, ownName));
  }
  return names;
}

}  // namespace lark::features
