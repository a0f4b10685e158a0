// Losing, reviving and winning a level. Each ending raises its outcome; what follows it is the level scene's.
#include <algorithm>

#include "engine/physics/physics.h"
#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_outcome.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle.h"
#include "platform/attribution.h"

namespace lark::gameplay {
namespace {

constexpr int kStuckReviveMoves = 1;
constexpr int kAttributionLevel = 30;

}  // namespace

void GameManager::RegisterHubHandlers() {
  const auto on = [this](GameEventType type, std::function<void(Parameters&)> handler) {
    GameEventHubHelper::Register(this, type, {.distribute = std::move(handler)});
  };
  on(GameEventType::LevelStart, [this](auto&) { OnLevelStart(); });
  LevelEnd::OnWon(this, {.distribute = [](const LevelOutcome&, Parameters&) { LevelHelper::SetLoopCountSr(); }});
  EndGameOffer::OnUsed(
      this, {.distribute = [this](const EndGameOfferAnswer& taken, Parameters&) { EndGameOfferUsed(taken); }});
  on(GameEventType::LevelSkip, [this](auto&) { LevelSuccess(true); });
  on(GameEventType::Quit, [this](auto&) {
    AudioManagerOld::StopAllAudio();
    _isLeavingScene = _isGameOver = true;
  });
}

LevelOutcome GameManager::Outcome(LevelEnding ending, std::optional<LevelFailReason> reason) const {
  const LevelHelper::PlayedLevel played = LevelHelper::GetPlayedLevel();
  return {.level = LevelIndex(),
          .type = played.type,
          .category = played.category,
          .ending = ending,
          .coins = ending == LevelEnding::Won ? _wonCoins : 0,
          .multiplier = _multipliers.amount,
          .platformMultiplier = _multipliers.platform,
          .failReason = reason,
          .isSurvivorRun = SurvivorAdapter::IsRunning()};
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
  const LevelOutcome outcome = Outcome(LevelEnding::Failed, reason);
  _gameEndType = outcome.EndType();
  SetTrafficLightTexts(false);
  SetGameOver(true);
  AudioManager::PlayAudio(AudioType::LevelFail);
  // The level scene opens the end-game offer as this ends.
  LevelEnd::Raise(outcome, GetLevelEndParameters(false), GetLevelFailAnalyticParameters(),
                  stats.GetExtraMetricsBackend(), !outcome.isSurvivorRun);
}

void GameManager::EndGameOfferUsed(const EndGameOfferAnswer& taken) {
  const LevelFailReason reason = taken.failReason;
  ++stats.revives[{reason == LevelFailReason::Time ? LevelFailReason::Move : reason, taken.acceptType}];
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

LevelEnding GameManager::OnPreLevelSuccess(bool isSkip, bool isSideSkip) {
  const LevelEnding ending = isSkip ? LevelEnding::Skipped : isSideSkip ? LevelEnding::SideSkipped : LevelEnding::Won;
  _gameEndType = LevelOutcome{.ending = ending}.EndType();
  return ending;
}

void GameManager::LevelSuccess(bool isSkip, bool isSideSkip) {
  if (_isLeavingScene || std::exchange(_isLevelWon, true)) return;
  const bool isPlayed = !isSkip && !isSideSkip;
  const int index = LevelHelper::GetLevelIndex();
  _failReport.Stop();
  const LevelEnding ending = OnPreLevelSuccess(isSkip, isSideSkip);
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

  // The level scene shows the won screen, or leaves a skipped level, as this ends.
  LevelEnd::Raise(Outcome(ending), GetLevelEndParameters(true), GetLevelSuccessAnalyticParameters(),
                  stats.GetExtraMetricsBackend());
}

bool GameManager::AskSideSkip() {
  // A level that is being lost already is not skipped, and the ticket or the ad stays unspent.
  if (_isSideSkipAsked || _isLevelWon || _isLevelFailed || _isLeavingScene) return false;
  _isSideSkipAsked = true;
  // Until the answer the board takes no taps: a booster used now would be spent on a level that is skipped.
  HoldBoardInput(true);
  return true;
}

void GameManager::AnswerSideSkip(bool isPaid) {
  if (!std::exchange(_isSideSkipAsked, false)) return;
  HoldBoardInput(false);
  const std::optional<HeldFail> held = std::exchange(_failHeldBySkip, std::nullopt);
  if (isPaid) return LevelSuccess(false, true);
  // What happened meanwhile.
  if (held) return LevelFail(held->isPedestrianCrash, held->isStopStuck, held->delay);
  CheckEnd();
}

}  // namespace lark::gameplay
