#include "features/hyperstrike/hyperstrike_helper.h"

#include "engine/core/app_run.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "monetization/end_game_offer/fail_warning_helper.h"

namespace lark::features {
namespace {

using Helper = HyperstrikeHelper;

const PersistedItem<int> kCurrentStreak{"HyperstrikeCurrentStreak", 0};
const PersistedItem<int> kComboRequired{"HyperstrikeComboRequired", 6};
const PersistedItem<float> kComboDrainTime{"HyperstrikeComboDrainTime", 10};
const PersistedItem<float> kLuckyStrikeRatio{"HyperstrikeLuckyStrikeRatio", 0.1f};
const PersistedItem<int> kLuckyStrikeShootCount{"HyperstrikeLuckyStrikeShootCount", 3};
const PersistedItem<bool> kIsLuckyStrikeTriggeredAtStart{"IsLuckyStrikeTriggeredAtStart", false};

constexpr const char* kWarningType = "Hyperstrike";
constexpr const char* kWarningName = "Hyper Strike";
constexpr int kWarningPriority = 50;

struct State {
  bool shouldShowScreenFlowConsumable = true;
  PowerUpEvents events;
};

State& Current() { return RunState<State>(); }

void OnLevelSuccessDistribute(Parameters&) {
  if (!Helper::IsOpen()) return;
  Helper::SetCurrentStreak(Helper::CurrentStreak() + 1);
  Current().shouldShowScreenFlowConsumable = false;
}

// Quitting, retrying or refusing the end-game offer loses an active hyperstrike.
void OnStreakEndingEventTriggered(Parameters&) {
  if (!Helper::IsHyperstrikeActive()) return;
  Helper::ResetProgress();
  Current().shouldShowScreenFlowConsumable = true;
}

void OnGameOpenAfterIngameKill(GameType) {
  if (Helper::IsHyperstrikeActive()) Helper::ResetProgress();
}

void AddDebugOptions() {
  DebugOptions::Category("Hyperstrike")
      .Persisted("HyperstrikeCurrentStreakSR", kCurrentStreak)
      .Persisted("HyperstrikeComboRequiredSR", kComboRequired)
      .Persisted("HyperstrikeComboDrainTime", kComboDrainTime)
      .Persisted("HyperstrikeLuckyStrikeRatioSR", kLuckyStrikeRatio)
      .Persisted("HyperstrikeLuckyStrikeShootCountSR", kLuckyStrikeShootCount)
      .Persisted("IsLuckyStrikeTriggeredAtStartSR", kIsLuckyStrikeTriggeredAtStart);
}

}  // namespace

void Helper::Initialize() {
  using enum GameEventType;
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterIngameKill);
  Events().Clear();
  GameEventHubHelper::Register(Owner::App(), LevelSuccess, {.distribute = OnLevelSuccessDistribute});
  GameEventHubHelper::Register(Owner::App(), {EndGameOfferRejected, Quit, LevelRetry},
                               {.distribute = OnStreakEndingEventTriggered});
  using monetization::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(kWarningType, ShouldShowFailWarning, kWarningName, kWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(kWarningType, ShouldShowFailWarning, kWarningName, kWarningPriority);
  AddDebugOptions();
}

bool Helper::IsEnabled() { return ConfigSystem::GetBool(ConfigKeys::HyperstrikeEnabled); }
int Helper::OpenLevel() { return ConfigSystem::GetInt(ConfigKeys::HyperstrikeOpenLevel); }
int Helper::TargetStreak() { return ConfigSystem::GetInt(ConfigKeys::HyperstrikeTargetStreak); }
bool Helper::IsOpen() { return IsEnabled() && LevelHelper::GetLevelIndex() >= OpenLevel(); }

int Helper::CurrentStreak() { return PersistenceManager::Get(kCurrentStreak); }
void Helper::SetCurrentStreak(int count) { PersistenceManager::Set(kCurrentStreak, count); }
bool Helper::IsHyperstrikeActive() { return CurrentStreak() >= TargetStreak(); }

int Helper::ComboRequired() { return PersistenceManager::Get(kComboRequired); }
float Helper::ComboDrainTime() { return PersistenceManager::Get(kComboDrainTime); }
float Helper::LuckyStrikeRatio() { return PersistenceManager::Get(kLuckyStrikeRatio); }
int Helper::LuckyStrikeShootCount() { return PersistenceManager::Get(kLuckyStrikeShootCount); }
bool Helper::IsLuckyStrikeTriggeredAtStart() { return PersistenceManager::Get(kIsLuckyStrikeTriggeredAtStart); }

bool Helper::ShouldShowScreenFlow() {
  if (!IsOpen()) return false;
  const bool isFirstLook = CurrentStreak() == 0 && Current().shouldShowScreenFlowConsumable;
  Current().shouldShowScreenFlowConsumable = false;
  return isFirstLook;
}

bool Helper::ShouldPlayProgressAnimation() {
  return IsOpen() && CurrentStreak() > 0 && CurrentStreak() <= TargetStreak();
}

bool Helper::ShouldShowActivationScreenFlow() { return CurrentStreak() == TargetStreak(); }

PowerUpEvents& Helper::Events() { return Current().events; }

HyperstrikeFlowItem::HyperstrikeFlowItem(bool isAfterWin)
    : PowerUpFlowItem(isAfterWin, {.events = &Helper::Events,
                                   .shouldShowScreenFlow = &Helper::ShouldShowScreenFlow,
                                   .shouldPlayProgressAnimation = &Helper::ShouldPlayProgressAnimation,
                                   .shouldShowActivationScreenFlow = &Helper::ShouldShowActivationScreenFlow,
                                   .infoScreen = ScreenType::HyperstrikeScreen,
                                   .activationScreen = ScreenType::HyperstrikeActivationScreen}) {}

}  // namespace lark::features
