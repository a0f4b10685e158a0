// The start of a level, its move budget and its end checks.
#include "gameplay/rules/game_manager.h"

#include <algorithm>
#include <limits>

#include "framework/audio/audio_manager_old.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/debug/debug_options.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/pedestrian.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/rules_adapter.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

// A level without a limit starts at this number and is still charged for each tap, so
// `_levelHasMoveLimit`, not a comparison with this value, tells whether a limit applies.
constexpr int kNoMoveLimit = std::numeric_limits<int>::max();
constexpr int kRedLightPenalty = 2;
constexpr float kPedestrianFailDelay = 1.5f;

// Adds in 64 bits and caps at the top only: the largest int plus 5 stays the largest int instead
// of wrapping to a negative budget, while 1 + -2 gives -1.
int SaturatedSum(int a, int b) { return static_cast<int>(std::min<std::int64_t>(std::int64_t{a} + b, kNoMoveLimit)); }

}  // namespace

// The cast gives null both when there is no controller and when the current one is of another
// kind.
GameManager* GameManager::Instance() { return dynamic_cast<GameManager*>(GameControllerBase::Instance()); }

GameManager& GameManager::Get() {
  Require(Instance(), "No level is being played");
  return *Instance();
}

void GameManager::AddDebugOptions() {
  DebugOptions::Category("Test").Action("LevelSuccess", [] { Get().LevelSuccess(); }).Action("LevelFail", [] {
    Get().LevelFail();
  });
}

void GameManager::OnCreate() {
  GameControllerBase::OnCreate();
  _isFirstAttempt = LevelHelper::GetLevelAttemptNumber() < 2;
  // Vehicles drive on behind the transition, but what they do no longer counts.
  SceneHandler::OnSceneUnload().Subscribe(this, [this](SceneType) { _isLeavingScene = _isGameOver = true; });
}

// ---- The start ----

void GameManager::Init(std::vector<Ref<LevelHandler>> boards) {
  _boards = std::move(boards);
  LevelHandler& board = GetActiveLevelHandler();
  // A board that fails to initialise is dropped again, so HasBoard turns false and
  // InputController::AcceptsInput refuses touches instead of working on a half-built level.
  try {
    board.InitLevel(true);
  } catch (...) {
    _boards.clear();
    throw;
  }

  const LevelGenerationData& data = board.Data();
  stats.carCount = static_cast<int>(data.vehicles.size());
  stats.pedestrianCount = static_cast<int>(data.pedestrians.size());
  stats.trafficLightCount = static_cast<int>(data.trafficLights.size());
  stats.obstacleCount = static_cast<int>(data.obstacles.size());
  stats.bulldozerCount =
      static_cast<int>(std::ranges::count(data.grid.Cells(), VehicleType::Bulldozer, &Cell::vehicleType));
}

void GameManager::InitLevelParameters() {
  InputController::SetInputEnabled(true);  // The post truck's tap switched it off on the board before.
  // A survivor stage brings its own budget; a board drawn without one plays by the level's.
  const int stageMoves = SurvivorAdapter::IsRunning() ? GetActiveLevelHandler().GetMoveLimit() : 0;
  const int moves = stageMoves > 0 ? stageMoves : LevelHelper::GetLevelMoves();
  // A configured budget of 0 means "no limit", not "no taps". Bonus moves are asked for only when
  // there is a limit: 20 moves with a bonus of 3 start at 23, and without an answer at 20.
  _levelHasMoveLimit = moves != 0;
  _moveLimit = kNoMoveLimit;
  if (_levelHasMoveLimit) {
    const std::optional<int> bonus = RulesAdapter::Get().bonusMoves(
        Bind([] { InputController::SetInputEnabled(false); }), Bind([] { InputController::SetInputEnabled(true); }));
    _moveLimit = SaturatedSum(moves, bonus.value_or(0));
  }
  _movesLeft = _moveLimit;
  onMovesChanged.Raise();

  int id = 0;
  for (const Ref<Vehicle>& vehicle : GetActiveLevelHandler().Data().vehicles) {
    vehicle->GetNode().name = vehicle->Type() == VehicleType::PostTruck ? "PostTruck" : fmt::format("Vehicle {}", id);
    vehicle->Init(id++, GetActiveStageIndex());
    if (vehicle == _postTruck && GetActiveStageIndex() > 0) continue;  // Wired on the first board.
    vehicle->destinationOverEvent.Subscribe(this, &GameManager::OnVehicleDestinationOver);
    // Off from the prediction on; OnVehicleWalkOfShameOver switches it on again.
    vehicle->crashPredictedEvent.Subscribe(this, [] { InputController::SetInputEnabled(false); });
    // A crash by itself does not lose the level unless this setting is on. The fail then carries
    // the pedestrian reason, so a revive restarts the pedestrians and adds moves only if none are
    // left.
    vehicle->crashEvent.Subscribe(this, [this] {
      if (PersistenceManagerOld::GetFailInsteadOfRewind()) LevelFail(true);
    });
    vehicle->walkOfShameOverEvent.Subscribe(this, &GameManager::OnVehicleWalkOfShameOver);
    vehicle->crashIntoPedestrianEvent.Subscribe(this, &GameManager::OnVehicleCrashIntoPedestrian);
  }

  stats.stopStuckCounts.clear();
  const RulesAdapter& features = RulesAdapter::Get();
  _multipliers = {features.totalMultiplier(), features.platformMultiplier().value_or(1), features.isX2Active(),
                  features.platformStreak()};
}

void GameManager::HoldBoardInput(bool isHeld) {
  InputController& input = InputController::Get();
  isHeld ? input.IncreaseBlockers() : input.DecreaseBlockers();
}

void GameManager::StartLevel() {
  // Must come before the LevelStart event, because OnLevelStart is itself one of the handlers
  // registered here.
  RegisterHubHandlers();
  onJoiningEvents.Raise();
  PersistenceManagerOld::SetIsInGameplay(true);
  const bool isNormal = !SurvivorAdapter::IsRunning();
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, GetLevelStartParameters(),
                                   GetLevelStartAnalyticParameters(), {}, isNormal);
  onStarted.Raise();
  if (isNormal) GetActiveLevelHandler().OnLevelShown();
}

void GameManager::OnLevelStart() {
  StopStuckController::Get() = {};
  LevelHelper::SetLoopCountSr();
  const bool isTutorial = LevelIndex() == 1 || LevelIndex() == 3;
  if (!isTutorial && !SurvivorAdapter::IsRunning() &&
      LevelHelper::GetLevelAttemptNumber() >= ConfigSystem::GetInt(ConfigKeys::SideSkipStartAttempt)) {
    onSideSkipAllowed.Raise();
  }
}

// ---- Boards ----

int GameManager::GetActiveStageIndex() const {
  // Stages count from 1 and boards from 0, so stage 1 is board 0.
  return SurvivorAdapter::IsRunning() ? SurvivorAdapter::Get().ActiveStage() - 1 : 0;
}

LevelHandler& GameManager::GetActiveLevelHandler() const {
  Require(HasBoard(), "The level has no board");
  // A stage past the last board stays on the last one: with two boards, index 2 still gives board
  // 1.
  return *_boards.at(std::min<size_t>(GetActiveStageIndex(), _boards.size() - 1));
}

Vehicle& GameManager::GetPostTruck() {
  // Made on first use and then kept, so later boards get the same truck.
  if (!_postTruck) {
    _postTruck =
        PoolManager::GetPoolObject(PoolObjectType::PostTruck, SurvivorAdapter::Get().PostTruckParent()).Get<Vehicle>();
  }
  return *_postTruck;
}

Vec3 GameManager::GetTargetForPostTruck(int offset) const {
  // Not clamped as in GetActiveLevelHandler: from board 0, offset 0 reads board 1, and asking past
  // the last board throws.
  return _boards.at(GetActiveStageIndex() + 1 + offset)->Data().postTruckPosition;
}

// ---- Moves and penalties ----

int GameManager::MovesShown() const { return std::max(0, SaturatedSum(_movesLeft, _delayedMoves)); }

void GameManager::AddMoves(int moves) {
  // The result may fall below zero, as when missiles cost 2 with 1 move left. Code that tests for
  // an empty budget has to allow for that.
  _movesLeft = SaturatedSum(_movesLeft, moves);
  onMovesChanged.Raise();
}

void GameManager::OnGamePlayClick() {
  if (std::exchange(_isFirstMove, false)) OnFirstMove();
}

void GameManager::OnVehicleClicked(Vehicle& vehicle) {
  onCarJumperHint.Raise(false);
  OnGamePlayClick();
  const bool isFree =
      std::exchange(isHintActive, false) || vehicle.isBeingHinted || vehicle.Type() == VehicleType::PostTruck;
  if (!isFree) ++stats.movesUsed;
  stats.moveOrder.push_back(vehicle.Id());
  AddMoves(isFree ? 0 : -1);
  // Spending the last move only stops further taps. The vehicle is still driving, and CheckEnd
  // decides once all have come to rest, so a last move that empties the board wins.
  if (_movesLeft <= 0) SetGameOver(true);
}

void GameManager::OnRedLightPassed(Vehicle& vehicle) {
  if (vehicle.onGoBackStarted) return;
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::RedLightAlert);
  ++stats.redLightPassCount;
  // With 2 moves left the penalty is paid, the budget is 0 and the vehicle drives on, so the level
  // can still be won. With 1 left the budget is set to 0, the level is lost at once and the
  // vehicle goes back.
  const bool canPay = _movesLeft >= kRedLightPenalty;
  AddMoves(canPay ? -kRedLightPenalty : -_movesLeft);
  onRedLightPenalty.Raise();
  if (_movesLeft == 0) SetGameOver(true);
  if (canPay) return;
  LevelFail();
  vehicle.SendBack(false);
}

Action GameManager::MissilesFired() {
  // Raised before the budget drops, so that listeners to onMovesChanged see an unchanged counter:
  // 5 moves become 3 left plus 2 delayed, still shown as 5.
  _delayedMoves += kMissilePenalty;
  AddMoves(-kMissilePenalty);
  if (_movesLeft > 0) return {};
  InputController::Get().missilesActive = true;
  return Bind(&GameManager::CheckMoveFail);  // A revive may come before the landing.
}

void GameManager::OnBlastLanded(int moves, bool forRocket) {
  // The budget itself is not touched here; only the shown number falls.
  _delayedMoves -= moves;
  stats.usedMovesForBomb += moves;
  onBlastLanded.Raise(moves, forRocket);
  onMovesChanged.Raise();
}

void GameManager::OnPressElementClicked() { AddMoves(-1); }

void GameManager::OnChainElementClicked(bool isTutorial) {
  OnGamePlayClick();
  ++stats.carJumperClickCount;
  // The exchange arms payment again, so just one tap is free. That tap is counted in the stats but
  // raises no OnMoveSpent.
  if (!std::exchange(_carJumperShouldDecreaseMove, true)) {
    onCarJumperHint.Raise(false);
    return;
  }
  if (!isTutorial) AddMoves(-1);
  Oracle::OnMoveSpent().Raise(nullptr, false, false);
}

void GameManager::OnChainElementTutorialAnimationEnded() { AddMoves(-1); }

void GameManager::OnChainAnimationEnded() {
  // Car jumper taps take moves without ending the level; an emptied budget is judged here, after
  // the animation.
  if (_movesLeft > 0) return;
  SetGameOver(true);
  LevelFail();
  // Lifts an overdrawn budget back to 0. From -1, a revive's 5 moves would otherwise leave only 4.
  AddMoves(-_movesLeft);
}

void GameManager::OnHintBoosterNoVehicleAvailable() {
  _carJumperShouldDecreaseMove = false;
  onCarJumperHint.Raise(true);
}

void GameManager::CheckMoveFail() {
  if (_movesLeft <= 0) LevelFail();
}

// ---- End checks ----

void GameManager::SetGameOver(bool isGameOver) {
  // With only the post truck left, a survivor stage is as good as won.
  if (SurvivorAdapter::IsRunning() && GetActiveLevelHandler().GetCountedCarCount() == 0) return;
  _isGameOver = isGameOver;
}

void GameManager::OnVehicleDestinationOver(Vehicle& vehicle) {
  // The post truck arrives when the next board is active already, and stays part of that one.
  if (&vehicle != _postTruck) vehicle.Board().OnAnyVehicleLeft(vehicle);
  ++stats.completedCarCount;
  CheckEnd();
}

void GameManager::CheckEnd() {
  const LevelHandler& board = GetActiveLevelHandler();
  const auto isUnderWay = [](const Ref<Vehicle>& vehicle) {
    return vehicle && (vehicle->IsMoving() || !vehicle->IsVehicleInteractable());
  };
  // Nothing is decided while a vehicle is moving or out of reach. Returning early for a side skip
  // or a fail loses nothing, since AnswerSideSkip and EndGameOfferUsed run this check again.
  if (_isSideSkipAsked || _isLevelFailed || std::ranges::any_of(board.Data().vehicles, isUnderWay)) return;
  // An empty board is tested before game over, so clearing it with the last move is a win. A
  // budget below zero without game over means missiles are still in flight: neither branch runs,
  // and CheckMoveFail settles it on landing. A survivor run is never won here.
  if (!SurvivorAdapter::IsRunning() && board.GetCountedCarCount() == 0 && (_isGameOver || _movesLeft >= 0)) {
    LevelSuccess();
  } else if (_isGameOver) {
    LevelFail();
  }
}

void GameManager::OnVehicleWalkOfShameOver() {
  InputController::SetInputEnabled(true);
  // Unlike CheckEnd, this does not wait for other vehicles to come to rest.
  if (_isGameOver && GetActiveLevelHandler().GetCountedCarCount() > 0) LevelFail();
}

void GameManager::OnVehicleCrashIntoPedestrian(Vehicle& vehicle, Pedestrian&) {
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::PedestrianHit);
  // Recorded even if LevelFail ignores the call because the level is already lost:
  // RestartPedestrians sends back every vehicle in this list after a revive.
  _pedestrianHits.emplace_back(vehicle);
  LevelFail(true, false, kPedestrianFailDelay);
}

}  // namespace lark::gameplay
