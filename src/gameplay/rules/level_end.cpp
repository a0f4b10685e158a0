// Losing, reviving and winning a level, and leaving it.
#include <algorithm>

#include "engine/physics/physics.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_helper.h"
#include "features/level_won/league_level_success_screen_parameters.h"
#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle.h"
#include "monetization/ads/ad_manager_adapter.h"
#include "monetization/ads/axon_event_tracker.h"
#include "platform/attribution.h"

namespace lark::gameplay {
namespace {

using monetization::LevelFailReason;

constexpr int kReviveMoves = 5;
constexpr int kStuckReviveMoves = 1;
constexpr int kReviveCoinPrice = 2000;
constexpr int kAttributionLevel = 30;

const char* EndTypeOf(LevelFailReason reason) {
  if (reason == LevelFailReason::Pedestrian) return "pedestrian_crash";
  return reason == LevelFailReason::Stuck ? "stop_stuck" : GameEndType::Fail;
}

void LoadMenu(const char* source) { SceneHandler::LoadScene(SceneType::Menu, source); }

}  // namespace

void GameManager::RegisterHubHandlers() {
  const auto on = [this](GameEventType type, std::function<void(Parameters&)> handler) {
    GameEventHubHelper::Register(this, type, {.distribute = std::move(handler)});
  };
  on(GameEventType::LevelStart, [this](auto&) { OnLevelStart(); });
  on(GameEventType::LevelSuccess, [this](auto& parameters) { HandleSuccessScenario(parameters); });
  on(GameEventType::LevelSuccessFlowComplete,
     [this](auto&) { ShowInterstitial("success", [this] { GoToNextLevel(); }); });
  on(GameEventType::EndGameOfferUsed, [this](auto& parameters) { EndGameOfferUsed(parameters); });
  on(GameEventType::LevelSkip, [this](auto&) { LevelSuccess(true); });
  on(GameEventType::LevelRetry, [this](auto&) { ShowInterstitial("fail_retry", [this] { Retry(); }); });
  on(GameEventType::ReturnHome, [](auto&) { LoadMenu("OnReturnHome"); });
  on(GameEventType::Quit, [this](auto& parameters) { OnQuit(parameters); });
}

void GameManager::SetTrafficLightTexts(bool isShown) const {
  for (const Ref<TrafficLight>& light : GetActiveLevelHandler().Data().trafficLights) light->SetTextEnabled(isShown);
}

// ---- Losing ----

bool GameManager::TryClaimFail() {
  return !_isSideSkipAsked && !_isLevelWon && !_isLeavingScene && !std::exchange(_isLevelFailed, true);
}

void GameManager::LevelFail(bool isPedestrianCrash, bool isStopStuck, float delay) {
  // A skip that is being paid for holds the level: the first fail meanwhile waits for its answer.
  if (_isSideSkipAsked && !_isLevelWon && !_isLeavingScene) {
    if (!_failHeldBySkip) _failHeldBySkip = HeldFail{isPedestrianCrash, isStopStuck, delay};
    return;
  }
  if (!TryClaimFail()) return;
  const LevelFailReason reason = isPedestrianCrash ? LevelFailReason::Pedestrian : LevelFailReason::Move;
  if (SurvivorAdapter::IsRunning()) {
    AudioManager::PlayAudio(AudioType::CartoonGoofyVoiceReject);
    SurvivorAdapter::Get().SendStageFailEvent(reason);
  }
  _failReport = Start(ReportFail(isStopStuck && !isPedestrianCrash ? LevelFailReason::Stuck : reason, delay));
  if (!isStopStuck) return;
  for (const Ref<Pedestrian>& pedestrian : GetActiveLevelHandler().Data().pedestrians)
    pedestrian->StopWalkSetInitialPosition();
}

Task GameManager::ReportFail(LevelFailReason reason, float delay) {
  co_await WaitUnscaled(delay);
  if (_isLeavingScene) co_return;
  const bool isNormal = !SurvivorAdapter::IsRunning();
  _gameEndType = EndTypeOf(reason);
  SetTrafficLightTexts(false);
  SetGameOver(true);
  AudioManager::PlayAudio(AudioType::LevelFail);
  GameEventHubHelper::TriggerEvent(GameEventType::LevelFail, GetLevelEndParameters(false),
                                   GetLevelFailAnalyticParameters(), stats.GetExtraMetricsBackend(), isNormal);

  monetization::LevelFailedScreenParameters offer;
  offer.attemptCount = LevelHelper::GetLevelAttemptNumber();
  offer.failReason = reason;
  offer.coinPrize = kReviveCoinPrice;
  offer.rewardedRewardAmount = offer.coinRewardAmount = kReviveMoves;
  offer.canShowSkipButton = isNormal;
  if (reason == LevelFailReason::Stuck) offer.stuckView = StopManager::Instance()->StuckView();
  if (!isNormal) offer.customVisuals = "SurvivorMode";
  ScreenManager::ShowScreen(isNormal ? ScreenType::EndGameOfferScreen : ScreenType::SurvivorEndGameOfferScreen, offer);
}

void GameManager::EndGameOfferUsed(const Parameters& parameters) {
  const auto reason = parameters.At("fail_reason").As<LevelFailReason>();
  const auto payment = parameters.At("accept_type").As<monetization::EGOAcceptType>();
  ++stats.revives[{reason == LevelFailReason::Time ? LevelFailReason::Move : reason, payment}];
  _isGameOver = _isLevelFailed = false;
  // More time brings no moves: a level that ran out of them as well is lost again below, now by its moves.
  if (reason == LevelFailReason::Time && _levelHasMoveLimit && _movesLeft <= 0) SetGameOver(true);

  // Whatever the reason given, a vehicle may have run into a pedestrian while the level was being lost.
  if (!_pedestrianHits.empty() || reason == LevelFailReason::Pedestrian || reason == LevelFailReason::Stuck) {
    RestartPedestrians();
  }
  if (reason == LevelFailReason::Move) AddMoves(kReviveMoves);
  if (reason == LevelFailReason::Pedestrian && _movesLeft <= 0) AddMoves(kReviveMoves - _movesLeft);
  if (reason == LevelFailReason::Stuck) {
    if (const Ref<Vehicle> stuck = StopStuckController::Get().stuckVehicle) stuck->ReviveForStuck();
    AddMoves(kStuckReviveMoves);
  }

  SetTrafficLightTexts(true);
  InputController::Get().missilesActive = false;
  InputController::SetInputEnabled(true);
  CheckEnd();  // The last vehicles may have left while the offer was open.
}

void GameManager::RestartPedestrians() {
  // One that has driven off the board since has no place on it to go back to.
  for (const Ref<Vehicle>& vehicle : std::exchange(_pedestrianHits, {})) {
    if (vehicle && vehicle->GetNode().IsActive()) vehicle->SendBack(true);
  }
  Physics::StepContacts();  // Or a short way back would count as a drive through the pedestrian.
  for (const Ref<Pedestrian>& pedestrian : GetActiveLevelHandler().Data().pedestrians) pedestrian->KeepWalking();
}

// ---- Winning ----

void GameManager::OnPreLevelSuccess(bool isSkip, bool isSideSkip) {
  _gameEndType = isSkip ? GameEndType::Skip : isSideSkip ? GameEndType::SideSkip : GameEndType::Success;
}

void GameManager::LevelSuccess(bool isSkip, bool isSideSkip) {
  if (_isLeavingScene || std::exchange(_isLevelWon, true)) return;
  const bool isPlayed = !isSkip && !isSideSkip;
  const int index = LevelHelper::GetLevelIndex();
  _failReport.Stop();
  OnPreLevelSuccess(isSkip, isSideSkip);
  PersistenceManagerOld::SetIsInGameplay(false);
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::AfterWin, true);
  SetTrafficLightTexts(false);
  onLevelWon.RaiseGuarded();
  if (isPlayed) {
    _wonCoins = LevelHelper::GetLevelInfo(index).coin;
    InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, _wonCoins, "level_success", "", true);
    AudioManager::PlayAudio(AudioType::LevelSuccess);
  }
  SetGameOver(true);
  if (index == kAttributionLevel) {
    const std::string name = fmt::format("D0_lvl{}", index);
    platform::Attribution().SendEvent(name);
    Analytics::SendEvent(name);
  }

  GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess, GetLevelEndParameters(true),
                                   GetLevelSuccessAnalyticParameters(), stats.GetExtraMetricsBackend());
  monetization::AxonEventTracker::LevelComplete(index);
  if (!isPlayed) ShowInterstitial("", [] { LoadMenu("Level skip"); });
}

void GameManager::SideSkip() {
  // A level that is being lost already is not skipped, and the ticket or the ad stays unspent.
  if (_isSideSkipAsked || _isLevelWon || _isLevelFailed || _isLeavingScene) return;
  _isSideSkipAsked = true;
  // Until the answer the board takes no taps: a booster used now would be spent on a level that is skipped.
  HoldBoardInput(true);
  monetization::AdManagerAdapter::ShowRewardedAd(
      {"side_skip"}, Bind([this](monetization::AdShowResult result) {
        _isSideSkipAsked = false;
        HoldBoardInput(false);
        const std::optional<HeldFail> held = std::exchange(_failHeldBySkip, std::nullopt);
        if (result != monetization::AdShowResult::Failed) {
          return LevelSuccess(false, true);
        }
        // What happened meanwhile.
        if (held) return LevelFail(held->isPedestrianCrash, held->isStopStuck, held->delay);
        CheckEnd();
      }));
}

void GameManager::HandleSuccessScenario(const Parameters& parameters) {
  LevelHelper::SetLoopCountSr();
  features::LeagueLevelSuccessScreenParameters screen;
  screen.multiplierAmount = MultiplierAmount();
  screen.rewardData = {InventoryItemType::Currency1, _wonCoins};
  screen.gainedCollectibles = GetActiveCollectiblesOnLevelSuccess(parameters);
  screen.gameEndType = _gameEndType;
  const Action showScreen = [screen] {
    if (screen.gameEndType == GameEndType::Skip || screen.gameEndType == GameEndType::SideSkip) return;
    ScreenManager::ShowScreen(features::TournamentScreenHelper::GetCompleteScreenForTournament(), screen);
  };
  if (SurvivorAdapter::IsRunning() && features::TournamentHelper::IsAnyTournamentActive()) {
    SurvivorAdapter::Get().ShowCargoGiftBox(showScreen);
  } else {
    showScreen();
  }
}

// ---- Leaving ----

void GameManager::ShowInterstitial(const char* triggerId, Action next) {
  monetization::AdManagerAdapter::ShowInterstitialAd({triggerId}, Bind([next](monetization::AdShowResult) { next(); }));
}

void GameManager::GoToNextLevel() {
  const int index = LevelHelper::GetLevelIndex();
  if (index >= ConfigSystem::GetInt(ConfigKeys::SagaStartLevel)) return LoadMenu("Level success after");
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, index);
  SceneHandler::LoadScene(SceneType::Game, "Level success pre");
}

void GameManager::Retry() {
  if (!SurvivorAdapter::IsRunning()) return SceneHandler::LoadScene(SceneType::Game, "Level Retry Inter");
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
  SurvivorAdapter::Get().LoadGameScene();
}

void GameManager::OnQuit(const Parameters& parameters) {
  AudioManagerOld::StopAllAudio();
  _isLeavingScene = _isGameOver = true;
  // In both of these cases the event's own screen leads to the menu.
  const ParameterValue* lostStreak = parameters.Find("win_streak_event_failed");
  if (SurvivorAdapter::IsRunning() || (lostStreak && lostStreak->As<bool>())) return;
  ShowInterstitial("home", [] { LoadMenu("GameQuit"); });
}

}  // namespace lark::gameplay
