#include "framework/levels/level_helper.h"

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "engine/core/guid.h"
#include "engine/core/outside_json.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/game_controller_data.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/logging/log.h"
#include "platform/attribution.h"
#include "platform/crash_reporters.h"
#include "platform/preferences.h"

namespace lark::inline framework {
namespace {

using namespace LevelPersistedTypes;
using Store = PersistenceManager;

constexpr int kNone = -1;
// Players past this level were in the loop part before the flag for it existed.
constexpr int kMigrationLevelCount = 400;

const PersistedItem<int> kLegacyLevelIndex{"levelIndex", 1};
const PersistedItem<int> kLastStartedMainLevelIndex{"LastStartedMainLevelIndex", 1};
const PersistedItem<std::string> kLastStartedLevelAttemptId{"LastStartedLevelAttemptId", ""};
const PersistedItem<int> kLastStartedLevelStageNumber{"LastStartedLevelStageNumber", 1};
const PersistedItem<int> kActiveSessionPassedLevelCount{"ActiveSessionPassedLevelCount", 0};
const PersistedItem<int> kLevelDataVersion{"LevelDataVersion", kNone};
const PersistedItem<bool> kIsLoopLevelsStarted{"IsLoopLevelsStarted", false};
const PersistedItem<bool> kIsPlayerMigrateToLoop{"IsPlayerMigrateToLoop", false};

struct State {
  bool isLevelIndexMigrated = false;
  bool isLastStartedLevelIndexMigrated = false;
  LevelHelper::DebugInfo debug;
};

const LevelOrder& Order() { return LevelAddressableHelper::LevelsData(); }

void Increase(const PersistedItem<int>& item, int step) { Store::Set(item, Store::Get(item) + step); }

// Checks the index, and notes its level for the debug display.
int Choose(int realIndex) {
  LevelHelper::Debug().levelName = std::to_string(Order().At(realIndex).levelName);
  return realIndex;
}

int MoveToForcedStart() {
  const int start = Choose(Order().forcePlay.startIndex);
  Store::Set(ForcedRealLevelIndex, start);
  Store::Set(LevelLoopCountIndex, start - 1);
  Store::Set(kIsLoopLevelsStarted, false);
  Store::Set(LastAttemptingLevelPlayed, true);
  Store::Set(LastAttemptingLevelPlayedControl, false);
  return start;
}

// A new version waits for a win. The player stays on the loop level they were attempting if the new order still has
// it; otherwise there is nothing to wait for, and the next lookup accepts the version.
int ChooseWhileVersionWaits() {
  const auto& loop = Order().loopLevels;
  const auto attempted =
      std::ranges::find(loop, Store::Get(LastAttemptingLevelNameInLoopLevels), &LevelInfo::levelName);
  Store::Set(LastAttemptingLevelPlayed, attempted == loop.end());
  if (attempted != loop.end()) {
    LevelHelper::Debug().levelName = std::to_string(attempted->levelName);
    return static_cast<int>(attempted - loop.begin()) + 1;
  }
  Store::Set(LastAttemptingLevelPlayedControl, true);
  return Choose(Order().forcePlay.startIndex);
}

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
  platform::Attribution().SendEvent("level_completed");
}

void OnLevelWon(const Parameters& parameters) {
  SendMilestones(LevelHelper::GetLevelIndex());
  const int wonIndex = parameters.At("main_level_index").As<int>();

  LevelHelper::TryIncreaseForcedRealLevelIndex();
  LevelHelper::TryIncreaseLevelLoopCountIndex();
  Store::Set(LastAttemptingLevelPlayed, true);
  Store::Set(LastAttemptingLevelPlayedControl, true);

  const int nextIndex = ChallengeModeAdapter::IsChallengeMode() ? wonIndex : wonIndex + 1;
  LevelHelper::SetLevelIndex(nextIndex);
  platform::CrashReporter().SetCustomKey("main_level_index", std::to_string(nextIndex));
  Increase(kActiveSessionPassedLevelCount, 1);
}

void OnStageStarted(const Parameters& parameters) {
  Store::Set(kLastStartedLevelStageNumber, parameters.At(GameParametersStaged::StageIndex).As<int>());
}

void AddLevelFields(Parameters& parameters) {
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
  if (!Store::Get(kIsPlayerMigrateToLoop)) {
    Store::Set(kIsPlayerMigrateToLoop, true);
    if (GetLevelIndex() > kMigrationLevelCount) SetIsLoopLevelsStarted(true);
  }
  Store::Set(kActiveSessionPassedLevelCount, 0);

  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStageStart, {.distribute = OnStageStarted});
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess, {.distribute = OnLevelWon});
  AnalyticsManager::GatherAnyEventParameters().Subscribe(
      Owner::App(), [](const auto&, Parameters& fields) { AddLevelFields(fields); });
  AnalyticsManager::GatherAnyEventCustomParameters().Subscribe(AddLevelFields);
}

int LevelHelper::GetLevelIndex() {
  if (!std::exchange(RunState<State>().isLevelIndexMigrated, true) && platform::Prefs().HasKey(kLegacyLevelIndex.key)) {
    SetLevelIndex(Store::Get(kLegacyLevelIndex));
    platform::Prefs().DeleteKey(kLegacyLevelIndex.key);
  }
  return Store::Get(MainLevelIndex);
}

void LevelHelper::SetLevelIndex(int index) { Store::Set(MainLevelIndex, index); }

int LevelHelper::GetRealLevelIndex(int index) {
  const LevelOrder& order = Order();
  if (GetLevelIndex() >= order.LoopStartLevelIndex()) SetIsLoopLevelsStarted(true);

  const bool wasAccepted = CheckLevelDataVersion(order.dataVersion);
  if (GetIsLoopLevelsStarted()) {
    if (wasAccepted && order.forcePlay.isEnabled) return MoveToForcedStart();
    if (IsNewLevelDataVersionGreaterThanLocalVersion(order.dataVersion)) return ChooseWhileVersionWaits();
  }

  const auto forced = TryGetForcedRealLevelIndex();
  const int realIndex = order.Wrap(forced.value_or(index));
  if (forced) Store::Set(ForcedRealLevelIndex, realIndex);
  return Choose(realIndex);
}

LevelInfo LevelHelper::GetLevelInfo(int index) {
  const int realIndex = GetRealLevelIndex(index);
  if (LastAttemptingLevelPlayed()) return Order().At(realIndex);
  const int position = GetRealLevelIndex(GetLevelIndex());
  return position <= Order().LoopLevelCount() ? Order().loopLevels.at(position - 1) : Order().At(position);
}

LevelType LevelHelper::GetLevelType(int index) { return GetLevelInfo(GetRealLevelIndex(index)).levelType; }

LevelType LevelHelper::GetLevelTypeForSagaTrack(int levelIndex, bool isCurrentLevel) {
  if (isCurrentLevel && !LastAttemptingLevelPlayed()) return GetLevelInfo(GetLevelIndex()).levelType;
  return Order().At(Order().Wrap(levelIndex)).levelType;
}

int LevelHelper::GetCoinAmountForLevel(int index) { return GetLevelInfo(index).coin; }
int LevelHelper::GetLevelMoves() { return GetLevelInfo(GetLevelIndex()).moves; }
float LevelHelper::GetLevelTime() { return GetLevelInfo(GetLevelIndex()).time; }

int LevelHelper::GetLoopCount() {
  const LevelOrder& order = Order();
  const int loopLevelsWon = Store::Get(LevelLoopCountIndex) - order.LoopStartLevelIndex();
  if (loopLevelsWon < 0 || order.loopLevels.empty()) return 0;
  return GetRealLevelIndex(GetLevelIndex()) < order.LoopStartLevel() ? 0 : loopLevelsWon / order.LoopLevelCount();
}

int LevelHelper::GetLevelLoopIndex() {
  const int divisor = Order().LoopLevelCount() - 1;
  return divisor == 0 ? 0 : (GetLevelIndex() - Order().LoopStartLevelIndex() - 2) / divisor;
}

std::vector<ElementOpenLevel> LevelHelper::GetActiveElementsInLoop() {
  std::vector<ElementOpenLevel> elements = Order().elementOpenLevels;
  std::erase_if(elements, [](const ElementOpenLevel& open) { return open.level < Order().LoopStartLevel(); });
  return elements;
}

void LevelHelper::OnGameControllerAwake(int index) {
  Store::Set(LastAttemptingLevelPlayedControl, false);
  if (ChallengeModeAdapter::IsChallengeMode()) return;

  SetAttemptId();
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
    SetLastStartedMainLevelIndex(GetLevelIndex());
  }
  return Store::Get(kLastStartedMainLevelIndex);
}

void LevelHelper::SetLastStartedMainLevelIndex(int index) { Store::Set(kLastStartedMainLevelIndex, index); }
int LevelHelper::GetActiveSessionPassedLevelCount() { return Store::Get(kActiveSessionPassedLevelCount); }

int LevelHelper::GetLevelDataVersion() { return Store::Get(kLevelDataVersion); }
void LevelHelper::SetLevelDataVersion(int version) { Store::Set(kLevelDataVersion, version); }
bool LevelHelper::IsNewLevelDataVersionGreaterThanLocalVersion(int version) { return GetLevelDataVersion() < version; }

bool LevelHelper::CheckLevelDataVersion(int version) {
  const bool waitsForWin = IsNewLevelDataVersionGreaterThanLocalVersion(Order().dataVersion) &&
                           Order().forcePlay.isEnabled && !Store::Get(LastAttemptingLevelPlayedControl);
  if (waitsForWin || !IsNewLevelDataVersionGreaterThanLocalVersion(version)) return false;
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
  if (TryGetForcedRealLevelIndex()) Increase(ForcedRealLevelIndex, 1);
}

void LevelHelper::TryIncreaseLevelLoopCountIndex() {
  const int index = Store::Get(LevelLoopCountIndex);
  Store::Set(LevelLoopCountIndex, index == kNone ? GetLevelIndex() : index + 1);
}

bool LevelHelper::LastAttemptingLevelPlayed() { return Store::Get(LevelPersistedTypes::LastAttemptingLevelPlayed); }

int LevelHelper::GetLevelFolderValue() {
  const int chosen = Store::Get(LevelFolderSROverride);
  return chosen != kNone ? chosen : ConfigSystem::GetInt(ConfigKeys::LevelFolder);
}

std::string LevelHelper::GetLevelPath(int levelFolder) {
  return Debug().mainLevels = fmt::format("MainLevels{}/", levelFolder);
}

std::optional<LevelOrder> LevelHelper::TryGetLevelDataConfig(int folder) {
  const std::string& text = ConfigSystem::GetString(ConfigKeys::LevelDataConfig);
  if (text.empty()) return std::nullopt;
  try {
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

void LevelHelper::AddForcedLevelSuccess() {
  if (TryGetForcedRealLevelIndex()) Increase(ForcedRealLevelIndex, Debug().forcedLevelSuccessCount);
  Increase(MainLevelIndex, Debug().forcedLevelSuccessCount);
}

}  // namespace lark::inline framework
