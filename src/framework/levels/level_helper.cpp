/*
 * Turns the main level index, which a normal win raises by one, into an entry of the loaded level
 * order, and keeps the stored progress behind it. A lookup copies the stored values into a
 * Mapping, lets Map decide the real index on that copy, and drops the copy. ChoosePlayedLevel, run
 * as a level starts, settles a copy and saves it; the win handler then advances the counters for
 * the next lookup. Initialize registers that handler and the fields added to analytics events.
 * Lookups need a loaded order and throw without one.
 */
#include "framework/levels/level_helper.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/app_run.h"
#include "engine/core/guid.h"
#include "engine/core/outside_json.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/logging/log.h"
#include "platform/attribution.h"
#include "platform/crash_reporters.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

using namespace LevelPersistedTypes;
using Store = PersistenceManager;

// Marks a stored number as absent. As a data version it is also lower than any version from 0 up,
// so the first one counts as newer.
constexpr int kNone = -1;
// Players past this level were in the loop part before the flag for it existed.
constexpr int kMigrationLevelCount = 400;
// A version that waits, then gives way to its rule, then the loop part begun again: the most a start settles.
constexpr int kMostSettlingLookups = 4;

const PersistedItem<int> kLegacyLevelIndex{"levelIndex", 1};
const PersistedItem<int> kLastStartedMainLevelIndex{"LastStartedMainLevelIndex", 1};
const PersistedItem<std::string> kLastStartedLevelAttemptId{"LastStartedLevelAttemptId", ""};
const PersistedItem<int> kLastStartedLevelStageNumber{"LastStartedLevelStageNumber", 1};
const PersistedItem<int> kActiveSessionPassedLevelCount{"ActiveSessionPassedLevelCount", 0};
const PersistedItem<int> kLevelDataVersion{"LevelDataVersion", kNone};
const PersistedItem<bool> kIsLoopLevelsStarted{"IsLoopLevelsStarted", false};
const PersistedItem<bool> kIsPlayerMigrateToLoop{"IsPlayerMigrateToLoop", false};

// The two flags let each migration check run once per run; `played` is empty until a level start
// has chosen its entry.
struct State {
  bool isLevelIndexMigrated = false;
  bool isLastStartedLevelIndexMigrated = false;
  LevelHelper::DebugInfo debug;
  std::optional<LevelHelper::PlayedLevel> played;
};

const LevelOrder& Order() { return LevelAddressableHelper::LevelsData(); }

void Increase(const PersistedItem<int>& item, int step) { Store::Set(item, Store::Get(item) + step); }

// The stored values that decide the real index. The rule below works on a copy, so that a lookup changes nothing;
// only the start of a level stores what its lookup settled.
struct Mapping {
  // A new field also needs its place in Stored and its line in Save, or what a level start settles
  // for it is lost.
  bool isLoopLevelsStarted = false;
  int dataVersion = kNone;
  // Once set, it decides the real index in place of the main level index, and each win raises it.
  int forcedRealIndex = kNone;
  int loopCountIndex = kNone;
  // False while a version waits and the player is kept on a loop level; EntryOf then looks among
  // the loop levels.
  bool lastAttemptingLevelPlayed = true;
  // True after a win, or when there is no level to wait on: a waiting version may then come in.
  // The start of a level clears it.
  bool lastAttemptingLevelPlayedControl = false;

  static Mapping Stored() {
    // The values follow the order of the fields. Swapping two of the same type would still
    // compile.
    return {Store::Get(kIsLoopLevelsStarted),      Store::Get(kLevelDataVersion),
            Store::Get(ForcedRealLevelIndex),      Store::Get(LevelLoopCountIndex),
            Store::Get(LastAttemptingLevelPlayed), Store::Get(LastAttemptingLevelPlayedControl)};
  }

  // Stores what differs from `stored`.
  void Save(const Mapping& stored) const {
    const auto store = [](const auto& item, const auto& value, const auto& was) {
      if (value != was) Store::Set(item, value);
    };
    store(kIsLoopLevelsStarted, isLoopLevelsStarted, stored.isLoopLevelsStarted);
    store(kLevelDataVersion, dataVersion, stored.dataVersion);
    store(ForcedRealLevelIndex, forcedRealIndex, stored.forcedRealIndex);
    store(LevelLoopCountIndex, loopCountIndex, stored.loopCountIndex);
    store(LastAttemptingLevelPlayed, lastAttemptingLevelPlayed, stored.lastAttemptingLevelPlayed);
    store(LastAttemptingLevelPlayedControl, lastAttemptingLevelPlayedControl, stored.lastAttemptingLevelPlayedControl);
  }

  bool operator==(const Mapping&) const = default;

  // A newer version waits for a win while it comes with a force-play rule.
  bool Accepts(int version) const {
    const LevelOrder& order = Order();
    // Say version 3 is stored and the order has 4 with forced play: 4 is refused until the control
    // flag is set. Without forced play it is accepted at once, and with 4 already stored nothing
    // is newer.
    const bool waitsForWin =
        dataVersion < order.dataVersion && order.forcePlay.isEnabled && !lastAttemptingLevelPlayedControl;
    return !waitsForWin && dataVersion < version;
  }
};

// Checks that the order has the index.
int Checked(int realIndex) {
  Order().At(realIndex);
  return realIndex;
}

int MoveToForcedStart(Mapping& mapping) {
  // Checked first, so a start index that the order lacks throws before the fields below change.
  const int start = Checked(Order().forcePlay.startIndex);
  mapping.forcedRealIndex = start;
  // One below the start, because it names the last level won. For a start at 150 it is 149, and
  // the first win makes it 150 while the forced index goes to 151.
  mapping.loopCountIndex = start - 1;
  mapping.isLoopLevelsStarted = false;
  mapping.lastAttemptingLevelPlayed = true;
  mapping.lastAttemptingLevelPlayedControl = false;
  return start;
}

// A new version waits for a win. The player stays on the loop level they were attempting if the new order still has
// it, and that answer counts in the loop levels alone; otherwise there is nothing to wait for, and the next lookup
// accepts the version.
int ChooseWhileVersionWaits(Mapping& mapping) {
  const auto& loop = Order().loopLevels;
  const auto attempted =
      std::ranges::find(loop, Store::Get(LastAttemptingLevelNameInLoopLevels), &LevelInfo::levelName);
  mapping.lastAttemptingLevelPlayed = attempted == loop.end();
  // Counts from 1 within the loop levels: the third one gives 3.
  if (attempted != loop.end()) return static_cast<int>(attempted - loop.begin()) + 1;
  // This lets Accepts pass on the next lookup, which then moves to the same start index as is
  // returned here.
  mapping.lastAttemptingLevelPlayedControl = true;
  return Checked(Order().forcePlay.startIndex);
}

// The real index of a main level index under the stored values in `mapping`, which it brings up to date.
int Map(Mapping& mapping, int index) {
  const LevelOrder& order = Order();
  // Looks at the player's own level, not at `index`, so asking about a far level does not begin
  // the loop part.
  if (LevelHelper::GetLevelIndex() >= order.LoopStartLevelIndex()) mapping.isLoopLevelsStarted = true;

  // Must be asked before the version is stored in the next line, after which nothing would look
  // newer.
  const bool isAccepted = mapping.Accepts(order.dataVersion);
  if (isAccepted) mapping.dataVersion = order.dataVersion;
  if (mapping.isLoopLevelsStarted) {
    if (isAccepted && order.forcePlay.isEnabled) return MoveToForcedStart(mapping);
    // The version is still behind only if Accepts refused it, which means it waits for a win.
    if (mapping.dataVersion < order.dataVersion) return ChooseWhileVersionWaits(mapping);
  }
  if (mapping.forcedRealIndex == kNone) return Checked(order.Wrap(index));
  // From here `index` plays no part: with a forced index set, every main level index gets the same
  // answer. The wrapped value is kept, so later wins count on from within the order.
  mapping.forcedRealIndex = Checked(order.Wrap(mapping.forcedRealIndex));
  return mapping.forcedRealIndex;
}

// The entry of a main level index, as the values in `mapping` decide it.
const LevelInfo& EntryOf(Mapping& mapping, int index) {
  const int realIndex = Map(mapping, index);
  // Read after Map, which may have just changed the flag.
  if (mapping.lastAttemptingLevelPlayed) return Order().At(realIndex);
  // While a version waits, Map answers with a place among the loop levels, so 3 means
  // loopLevels[2] and not the third level of the whole order.
  const int position = Map(mapping, LevelHelper::GetLevelIndex());
  return position <= Order().LoopLevelCount() ? Order().loopLevels.at(position - 1) : Order().At(position);
}

// True for each level from 1 to 30, then for 40, 50 up to 200, for 250, 300 up to 1000, and for
// 1100, 1200 up to 10000; false beyond that and below 1.
bool IsMilestone(int level) {
  if (level <= 30) return level >= 1;
  if (level <= 200) return level % 10 == 0;
  if (level <= 1000) return level % 50 == 0;
  return level <= 10000 && level % 100 == 0;
}

void SendMilestones(int level) {
  if (IsMilestone(level)) {
    const std::string name = fmt::format("Level_{}_completed", level);
    platform::Attribution().SendEvent(name);
    AnalyticsManager::SendEvent(name);
  }
  // Sent for each win, milestone or not, and to attribution alone.
  platform::Attribution().SendEvent("level_completed");
}

void OnLevelWon(const LevelOutcome& won, Parameters&) {
  const int wonIndex = won.level;
  SendMilestones(wonIndex);

  LevelHelper::TryIncreaseForcedRealLevelIndex();
  // Has to come before SetLevelIndex: a counter not yet set starts from the current index. Winning
  // 57 the first time makes it 57; after the move it would become 58.
  LevelHelper::TryIncreaseLevelLoopCountIndex();
  // Ends the stay on a loop level and lets a waiting version in at the next lookup.
  Store::Set(LastAttemptingLevelPlayed, true);
  Store::Set(LastAttemptingLevelPlayedControl, true);

  // A win in challenge mode leaves the main level where it is.
  const int nextIndex = ChallengeModeAdapter::IsChallengeMode() ? wonIndex : wonIndex + 1;
  LevelHelper::SetLevelIndex(nextIndex);
  platform::CrashReporter().SetCustomKey("main_level_index", std::to_string(nextIndex));
  Increase(kActiveSessionPassedLevelCount, 1);
}

void OnStageStarted(const Parameters& parameters) {
  Store::Set(kLastStartedLevelStageNumber, parameters.At(GameParametersStaged::StageIndex).As<int>());
}

void AddLevelFields(Parameters& parameters) {
  // Takes the level started last, not the current one. After a win of 57 the main index is already
  // 58, but events sent before the next start still report 57.
  const int index = LevelHelper::GetLastStartedMainLevelIndex();
  parameters.TryAdd("main_level_index", index);
  parameters.TryAdd("level_index", index);
  parameters.TryAdd("level_folder", LevelAddressableHelper::GetLevelFolderPathAnalytics());
  parameters.TryAdd("attempt_count", LevelHelper::GetLevelAttemptNumber());
  parameters.TryAdd("attempt_id", LevelHelper::GetAttemptId());
  parameters.TryAdd("level_stage_index", Store::Get(kLastStartedLevelStageNumber));
}

}  // namespace

void LevelHelper::Initialize() {
  // Runs once per player, as the flag is stored. An index of 401 begins the loop part, 400 does
  // not.
  if (!Store::Get(kIsPlayerMigrateToLoop)) {
    Store::Set(kIsPlayerMigrateToLoop, true);
    if (GetLevelIndex() > kMigrationLevelCount) SetIsLoopLevelsStarted(true);
  }
  // The count is persisted, so each start of the app has to clear it.
  Store::Set(kActiveSessionPassedLevelCount, 0);

  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStageStart, {.distribute = OnStageStarted});
  LevelEnd::OnWon(Owner::App(), {.distribute = OnLevelWon});
  AnalyticsManager::GatherAnyEventParameters().Subscribe(
      Owner::App(), [](const auto&, Parameters& fields) { AddLevelFields(fields); });
  AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(AddLevelFields);
}

int LevelHelper::GetLevelIndex() {
  // The old key moves over once and is then deleted; if it stayed, the next run would put the old
  // progress over the new.
  if (!std::exchange(RunState<State>().isLevelIndexMigrated, true) && platform::Prefs().HasKey(kLegacyLevelIndex.key)) {
    SetLevelIndex(Store::Get(kLegacyLevelIndex));
    platform::Prefs().DeleteKey(kLegacyLevelIndex.key);
  }
  return Store::Get(MainLevelIndex);
}

void LevelHelper::SetLevelIndex(int index) { Store::Set(MainLevelIndex, index); }

int LevelHelper::GetRealLevelIndex(int index) {
  Mapping mapping = Mapping::Stored();
  return Map(mapping, index);
}

LevelInfo LevelHelper::GetLevelInfo(int index) {
  Mapping mapping = Mapping::Stored();
  return EntryOf(mapping, index);
}

LevelType LevelHelper::GetLevelType(int index) { return GetLevelInfo(GetRealLevelIndex(index)).levelType; }

std::optional<LevelType> LevelHelper::TryGetLevelType(int index) {
  try {
    return GetLevelType(index);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

LevelType LevelHelper::GetLevelTypeForSagaTrack(int levelIndex, bool isCurrentLevel) {
  if (isCurrentLevel && !LastAttemptingLevelPlayed()) return GetLevelInfo(GetLevelIndex()).levelType;
  // Goes past Map, since with a forced index set GetLevelInfo would give every level on the track
  // the same entry.
  return Order().At(Order().Wrap(levelIndex)).levelType;
}

int LevelHelper::GetCoinAmountForLevel(int index) { return GetLevelInfo(index).coin; }
int LevelHelper::GetLevelMoves() { return GetLevelInfo(GetLevelIndex()).moves; }
float LevelHelper::GetLevelTime() { return GetLevelInfo(GetLevelIndex()).time; }

int LevelHelper::GetLoopCount() {
  const LevelOrder& order = Order();
  // With a loop start index of 100, 50 loop levels and a counter of 210, 110 levels are won and
  // the count is 2. An unset counter comes out negative and gives 0.
  const int loopLevelsWon = Store::Get(LevelLoopCountIndex) - order.LoopStartLevelIndex();
  if (loopLevelsWon < 0 || order.loopLevels.empty()) return 0;
  // A player whose real level lies before the loop, as after a forced start, gets 0 whatever the
  // counter says.
  return GetRealLevelIndex(GetLevelIndex()) < order.LoopStartLevel() ? 0 : loopLevelsWon / order.LoopLevelCount();
}

int LevelHelper::GetLevelLoopIndex() {
  const int divisor = Order().LoopLevelCount() - 1;
  // A loop of one level would divide by zero.
  return divisor == 0 ? 0 : (GetLevelIndex() - Order().LoopStartLevelIndex() - 2) / divisor;
}

std::vector<ElementOpenLevel> LevelHelper::GetActiveElementsInLoop() {
  std::vector<ElementOpenLevel> elements = Order().elementOpenLevels;
  std::erase_if(elements, [](const ElementOpenLevel& open) { return open.level < Order().LoopStartLevel(); });
  return elements;
}

void LevelHelper::OnGameControllerAwake(int index) {
  // Comes before the control flag is cleared, because the lookup needs that flag to learn that a
  // win let the new version in.
  ChoosePlayedLevel(index);
  Store::Set(LastAttemptingLevelPlayedControl, false);
  if (ChallengeModeAdapter::IsChallengeMode()) return;

  SetAttemptId();
  // Compared before the next line overwrites the level started last. Going from 57 to 58 starts at
  // attempt 1; starting 57 again adds one.
  const bool isNewLevel = GetLastStartedMainLevelIndex() < index;
  SetLastStartedMainLevelIndex(GetLevelIndex());
  Store::Set(LastStartedLevelAttemptNumber, isNewLevel ? 1 : GetLevelAttemptNumber() + 1);
}

int LevelHelper::GetLevelAttemptNumber() {
  if (ChallengeModeAdapter::IsChallengeMode()) return ChallengeModeAdapter::GetCurrentAttemptNumber();
  return Store::Get(LastStartedLevelAttemptNumber);
}

std::string LevelHelper::GetAttemptId() { return Store::Get(kLastStartedLevelAttemptId); }
void LevelHelper::SetAttemptId() { Store::Set(kLastStartedLevelAttemptId, NewGuid()); }

int LevelHelper::GetLastStartedMainLevelIndex() {
  if (!std::exchange(RunState<State>().isLastStartedLevelIndexMigrated, true) &&
      !platform::Prefs().HasKey(kLastStartedMainLevelIndex.key)) {
    // Without this the default of 1 would make a player already at 57 look new to that level, and
    // restart the attempt number.
    SetLastStartedMainLevelIndex(GetLevelIndex());
  }
  return Store::Get(kLastStartedMainLevelIndex);
}

void LevelHelper::SetLastStartedMainLevelIndex(int index) { Store::Set(kLastStartedMainLevelIndex, index); }
// Fixes the level for the whole attempt: GetPlayedLevel keeps answering from `played` after a win
// has moved the main index.
void LevelHelper::ChoosePlayedLevel(int index) {
  // A game type with levels of its own may start before any order has loaded.
  RunState<State>().played.reset();
  if (!LevelAddressableHelper::HasLevelsData()) return;
  // A lookup may settle what makes the next one go another way (a waiting version gives way to its rule), so the start
  // looks up until nothing more changes, and stores that.
  const Mapping stored = Mapping::Stored();
  Mapping mapping = stored;
  Mapping before;
  int lookups = 0;
  // Take a waiting version whose attempted level is gone: the first lookup sets the control flag,
  // the second moves to the forced start, the third marks the loop part begun again if the main
  // index is that far, and the fourth changes nothing.
  do {
    before = mapping;
    Map(mapping, index);
  } while (before != mapping && ++lookups < kMostSettlingLookups);
  // Saved after the loop, so a lookup that throws leaves the stored values as they were.
  mapping.Save(stored);
  const LevelInfo& entry = EntryOf(mapping, index);
  Debug().levelName = std::to_string(entry.levelName);
  RunState<State>().played = PlayedLevel{.mainIndex = index,
                                         .realIndex = Map(mapping, index),
                                         .type = entry.levelType,
                                         .category = ChallengeModeAdapter::GetLevelCategory()};
}

LevelHelper::PlayedLevel LevelHelper::GetPlayedLevel() {
  if (const auto& played = RunState<State>().played) return *played;
  // Before a level start has chosen, or when it found no order, the answer follows the current
  // stored values and may change between calls.
  const int index = GetLevelIndex();
  return {.mainIndex = index,
          .realIndex = GetRealLevelIndex(index),
          .type = GetLevelInfo(index).levelType,
          .category = ChallengeModeAdapter::GetLevelCategory()};
}

int LevelHelper::GetActiveSessionPassedLevelCount() { return Store::Get(kActiveSessionPassedLevelCount); }

int LevelHelper::GetLevelDataVersion() { return Store::Get(kLevelDataVersion); }
void LevelHelper::SetLevelDataVersion(int version) { Store::Set(kLevelDataVersion, version); }
bool LevelHelper::IsNewLevelDataVersionGreaterThanLocalVersion(int version) { return GetLevelDataVersion() < version; }

bool LevelHelper::CheckLevelDataVersion(int version) {
  // The wait is judged by the loaded order's version, and only then is `version` compared with the
  // stored one.
  if (!Mapping::Stored().Accepts(version)) return false;
  SetLevelDataVersion(version);
  return true;
}

bool LevelHelper::GetIsLoopLevelsStarted() { return Store::Get(kIsLoopLevelsStarted); }
void LevelHelper::SetIsLoopLevelsStarted(bool state) { Store::Set(kIsLoopLevelsStarted, state); }

std::optional<int> LevelHelper::TryGetForcedRealLevelIndex() {
  const int forced = Store::Get(ForcedRealLevelIndex);
  return forced == kNone ? std::nullopt : std::optional(forced);
}

void LevelHelper::TryIncreaseForcedRealLevelIndex() {
  // An unset index stays unset, so the real index goes on following the main one.
  if (TryGetForcedRealLevelIndex()) Increase(ForcedRealLevelIndex, 1);
}

void LevelHelper::TryIncreaseLevelLoopCountIndex() {
  const int index = Store::Get(LevelLoopCountIndex);
  Store::Set(LevelLoopCountIndex, index == kNone ? GetLevelIndex() : index + 1);
}

bool LevelHelper::LastAttemptingLevelPlayed() { return Store::Get(LevelPersistedTypes::LastAttemptingLevelPlayed); }

int LevelHelper::GetLevelFolderValue() {
  // A stored choice wins over the configured folder.
  const int chosen = Store::Get(LevelFolderSROverride);
  return chosen != kNone ? chosen : ConfigSystem::GetInt(ConfigKeys::LevelFolder);
}

std::string LevelHelper::GetLevelPath(int levelFolder) {
  // Each call also leaves its path in Debug, so that shows the folder asked for last.
  return Debug().mainLevels = fmt::format("MainLevels{}/", levelFolder);
}

std::optional<LevelOrder> LevelHelper::TryGetLevelDataConfig(int folder) {
  const std::string& text = ConfigSystem::GetString(ConfigKeys::LevelDataConfig);
  if (text.empty()) return std::nullopt;
  try {
    // The orders sit under "d", keyed by folder number as text. A folder not listed, like a text
    // that fails to parse, gives an empty result, and the caller reads the folder's own file
    // instead.
    const Json folders = ParseOutsideJson(text).at("d");
    if (const auto found = folders.find(std::to_string(folder)); found != folders.end()) {
      return LevelOrder::FromJson(*found);
    }
  } catch (const std::exception& error) {
    Log::Error("Failed to parse level data config: {}", error.what());
  }
  return std::nullopt;
}

LevelHelper::DebugInfo& LevelHelper::Debug() { return RunState<State>().debug; }

void LevelHelper::SetLoopCountSr() { Debug().loopCount = std::to_string(GetLoopCount()); }

// Moves the indexes alone, with no milestones, flags or loop counter: a count of 5 takes main
// level 57 to 62.
void LevelHelper::AddForcedLevelSuccess() {
  if (TryGetForcedRealLevelIndex()) Increase(ForcedRealLevelIndex, Debug().forcedLevelSuccessCount);
  Increase(MainLevelIndex, Debug().forcedLevelSuccessCount);
}

}  // namespace lark::inline framework
