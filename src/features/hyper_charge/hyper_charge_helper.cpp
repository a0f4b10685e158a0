#include "features/hyper_charge/hyper_charge_helper.h"

#include "engine/core/app_run.h"
#include "features/hyper_charge/hyper_charge_strike.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_base.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "monetization/end_game_offer/fail_warning_helper.h"

namespace lark::features {
namespace {

using Helper = HyperChargeHelper;

const PersistedItem<int> kWinCount{"HyperChargeWinCount", 0};
const PersistedItem<int> kTotalActivationCount{"HyperChargeTotalActivationCount", 0};

// Below this level the game is still being taught, and the power-up stays away whatever the configuration says.
constexpr int kLastTeachingLevel = 4;

constexpr const char* kWarningName = "Hypercharge";
constexpr int kFailWarningPriority = 300'000;
constexpr int kQuitWarningPriority = 1;

struct State {
  bool isEnable = false;
  int openLevel = std::numeric_limits<int>::max();
  bool shouldShowScreenFlowConsumable = true;
  PowerUpEvents events;
};

State& Current() { return RunState<State>(); }

void OnLevelSuccessDistribute(Parameters& parameters) {
  const ParameterValue* won = parameters.Find("level_index");
  if (!won || won->As<int>() < Helper::OpenLevel() || !Helper::IsEnable()) return;
  const int count = Helper::CumulativeWinCount() + 1;
  Helper::SetHyperChargeWinCount(count);
  if (count == Helper::kMaxWinCount) PersistenceManager::Set(kTotalActivationCount, Helper::TotalActivationCount() + 1);
  Current().shouldShowScreenFlowConsumable = false;
}

// Quitting, retrying or refusing the end-game offer loses an active hyper-charge.
void OnLoss(Parameters&) {
  if (Helper::WinCount() != Helper::kMaxWinCount) return;
  Helper::ResetWinCount();
  Current().shouldShowScreenFlowConsumable = true;
}

void OnGameOpenAfterInGameKill(GameType) {
  if (Helper::IsHyperChargeActive()) Helper::ResetWinCount();
}

void OnSceneUnload(SceneType) {
  State& state = Current();
  state.isEnable =
      ConfigSystem::GetBool(ConfigKeys::HyperchargeEnabled) && LevelHelper::GetLevelIndex() > kLastTeachingLevel;
  state.openLevel = ConfigSystem::GetInt(ConfigKeys::HyperchargeOpenLevel);
  if (Helper::WinCount() > 0 && !Helper::IsOpen()) Helper::ResetWinCount();
}

void AddDebugOptions() {
  DebugOptions::Category("HyperCharge")
      .Value("HyperChargeWinCount", &Helper::CumulativeWinCount, &Helper::SetHyperChargeWinCount)
      .Value("IsHyperChargeActive", &Helper::IsHyperChargeActive);
}

}  // namespace

void Helper::Initialize() {
  using enum GameEventType;
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Subscribe(&OnGameOpenAfterInGameKill);
  Events().Clear();
  GameEventHubHelper::Register(Owner::App(), LevelStart, {.gather = [](Parameters&) { EnableHyperChargeIfNeeded(); }});
  GameEventHubHelper::Register(Owner::App(), LevelSuccess, {.distribute = OnLevelSuccessDistribute});
  GameEventHubHelper::Register(Owner::App(), {EndGameOfferRejected, Quit, LevelRetry}, {.distribute = OnLoss});
  using monetization::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(Helper::kWarningType, IsWarningExist, kWarningName, kFailWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(Helper::kWarningType, IsWarningExist, kWarningName, kQuitWarningPriority);
  SceneHandler::OnSceneUnload().Subscribe(&OnSceneUnload);
  AddDebugOptions();
}

bool Helper::IsEnable() { return Current().isEnable; }
int Helper::OpenLevel() { return Current().openLevel; }

int Helper::CumulativeWinCount() { return PersistenceManager::Get(kWinCount); }
int Helper::WinCount() { return std::min(CumulativeWinCount(), kMaxWinCount); }
bool Helper::IsOpen() { return IsEnable() && LevelHelper::GetLevelIndex() >= OpenLevel(); }
bool Helper::IsHyperChargeActive() { return IsOpen() && WinCount() == kMaxWinCount; }
void Helper::SetHyperChargeWinCount(int count) { PersistenceManager::Set(kWinCount, count); }
int Helper::TotalActivationCount() { return PersistenceManager::Get(kTotalActivationCount); }

bool Helper::IsWarningExist() { return IsOpen() && WinCount() == kMaxWinCount; }

bool Helper::ShouldShowScreenFlow() {
  if (!IsOpen()) return false;
  return WinCount() == 0 && std::exchange(Current().shouldShowScreenFlowConsumable, false);
}

bool Helper::ShouldPlayProgressAnimation() {
  return IsOpen() && CumulativeWinCount() >= 1 && CumulativeWinCount() <= kMaxWinCount;
}

bool Helper::ShouldShowActivationScreenFlow() { return CumulativeWinCount() == kMaxWinCount; }

void Helper::EnableHyperChargeIfNeeded() {
  GameControllerBase* level = GameControllerBase::Instance();
  if (!IsHyperChargeActive() || !level) return;
  level->HoldBoardInput(true);
  HyperChargeInGameScreenParameters strike;
  const Ref<Node>& target = level->hyperChargeDummyTarget;
  strike.targetPositionItems.push_back({.targetPosition = target ? target->Position() : Vec3(0)});
  const Action release = [level = Ref(level)] {
    if (level) level->HoldBoardInput(false);
  };
  strike.onComplete = release;
  ScreenManager::ShowScreen(ScreenType::HyperChargeInGameScreen, strike);
  // A strike that could not open would hold the board for good.
  if (!ScreenManager::IsOpen(ScreenType::HyperChargeInGameScreen)) release();
}

PowerUpEvents& Helper::Events() { return Current().events; }

HyperChargeFlowItem::HyperChargeFlowItem(bool afterWin)
    : PowerUpFlowItem(afterWin, {.events = &Helper::Events,
                                 .shouldShowScreenFlow = &Helper::ShouldShowScreenFlow,
                                 .shouldPlayProgressAnimation = &Helper::ShouldPlayProgressAnimation,
                                 .shouldShowActivationScreenFlow = &Helper::ShouldShowActivationScreenFlow,
                                 .infoScreen = ScreenType::HyperChargeScreen,
                                 .activationScreen = ScreenType::HyperChargeActivationScreen}) {}

}  // namespace lark::features
