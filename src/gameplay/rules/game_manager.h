// The rules of one level in play: the move budget and its penalties, winning, losing and the revive.
//
// A level is "game over" once the budget is spent: no more taps are taken, and when the last vehicle has come to rest
// the end check calls it a win or a loss. Either raises the level's outcome (LevelEnd); the level scene listens to it,
// opens the won screen or the end-game offer, and leads on. An offer taken revives the level.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "framework/levels/end_game_offer_answer.h"
#include "framework/levels/game_controller_base.h"
#include "framework/levels/level_outcome.h"
#include "gameplay/rules/level_stats.h"

namespace lark::gameplay {

class LevelHandler;
class Pedestrian;
class Vehicle;

class GameManager : public GameControllerBase {
 public:
  static constexpr int kMissilePenalty = 2;
  static constexpr int kReviveMoves = 5;  // for a level lost by its moves

  // Null outside the game scene, where Get throws.
  static GameManager* Instance();
  static GameManager& Get();
  // Start-up hook.
  static void AddDebugOptions();

  // ---- The start, in this order ----

  // Makes the first board playable. Throws for a level that cannot be, before anything has heard of it.
  void Init(std::vector<Ref<LevelHandler>> boards);
  // Called by each board as it becomes playable.
  void InitLevelParameters();
  void StartLevel();
  // The level scene joins the level's events here, after the rules and before the level starts.
  Event<> onJoiningEvents;
  // After the level's start event.
  Event<> onStarted;

  // ---- Boards ----

  bool HasBoard() const { return !_boards.empty(); }
  LevelHandler& GetActiveLevelHandler() const;
  int GetActiveStageIndex() const;
  // The one truck of a survivor run, and its place on the board `offset` after the next.
  Vehicle& GetPostTruck();
  Vec3 GetTargetForPostTruck(int offset) const;

  // ---- State ----

  int MovesLeft() const { return _movesLeft; }
  // What the counter shows: the moves that missiles have taken stay on it until they land.
  int MovesShown() const;
  bool LevelHasMoveLimit() const { return _levelHasMoveLimit; }
  bool IsGameOver() const { return _isGameOver; }
  bool IsLevelFailed() const { return _isLevelFailed; }
  bool IsLevelWon() const { return _isLevelWon; }
  bool IsLeavingScene() const { return _isLeavingScene; }
  // Lost, and the offer is not open yet.
  bool IsFailPending() const { return _failReport.IsRunning(); }
  bool IsFirstAttempt() const { return _isFirstAttempt; }
  float MultiplierAmount() const { return _multipliers.amount; }
  int MultiplierPlatformStreakMultiplier() const { return _multipliers.platform; }

  // ---- Moves and penalties ----

  // After the vehicle has handled the tap itself.
  void OnVehicleClicked(Vehicle& vehicle);
  // Any other touch that starts the play clock.
  void OnGamePlayClick();
  void OnRedLightPassed(Vehicle& vehicle);
  // Answers what to call when the missiles have landed; empty when they leave moves over.
  Action MissilesFired();
  // Takes moves that a bomb or a missile has cost off the counter.
  void OnBlastLanded(int moves, bool forRocket);
  void OnPressElementClicked();
  // The car jumper's tutorial pays for its tap later, in OnChainElementTutorialAnimationEnded.
  void OnChainElementClicked(bool isTutorial = false);
  void OnChainElementTutorialAnimationEnded();
  void OnChainAnimationEnded();
  // Makes the next car jumper tap free.
  void OnHintBoosterNoVehicleAvailable();
  void CheckMoveFail();
  void HoldBoardInput(bool isHeld) override;

  // ---- The end ----

  void SetGameOver(bool isGameOver);
  // `delay` is real time until the offer opens. Only the first fail of a level counts, until an offer is taken.
  void LevelFail(bool isPedestrianCrash = false, bool isStopStuck = false, float delay = 0);
  // Marks the level lost unless it is over already or a side skip awaits its answer, and answers whether it was
  // marked. The survivor run's clock asks this as it runs out, before it opens an offer of its own.
  bool TryClaimFail();
  LevelEnding OnPreLevelSuccess(bool isSkip, bool isSideSkip);
  void LevelSuccess(bool isSkip = false, bool isSideSkip = false);
  // The HUD's skip, paid with a rewarded ad or a ticket. AskSideSkip refuses it once the level is being lost; after
  // it, until AnswerSideSkip, the level does not end by itself: a car that leaves meanwhile does not turn a bought
  // skip into a win, and a fail meanwhile opens no offer. It is kept, and lost only if the skip falls through. The
  // board takes no taps meanwhile.
  bool AskSideSkip();
  void AnswerSideSkip(bool isPaid);

  // ---- What the level's events carry ----

  Parameters GetLevelStartParameters() override;
  Parameters GetLevelEndParameters(bool isSuccess);
  AnalyticsKeyList GetLevelStartAnalyticParameters() override;
  AnalyticsKeyList GetLevelSuccessAnalyticParameters() override;
  AnalyticsKeyList GetLevelFailAnalyticParameters() override;

  LevelStats stats;
  Vec2 moveCounterPoint{0.5f, 0.92f};  // Where missiles aim, in the viewport. The HUD sets it.
  bool isHintActive = false;           // The next tap on a vehicle is free.

  // For the HUD and the boosters; subscribe in OnCreate or OnEnable, ahead of the start.
  Event<> onMovesChanged;
  Event<> onRedLightPenalty;
  Event<int /*moves*/, bool /*forRocket*/> onBlastLanded;
  Event<> onSideSkipAllowed;
  Event<bool> onCarJumperHint;  // Whether the note about the free car jumper tap should show.
  Event<> onLevelWon;

 private:
  // A fail that came while a side skip waited for its answer.
  struct HeldFail {
    bool isPedestrianCrash = false;
    bool isStopStuck = false;
    float delay = 0;
  };
  // As they were when the budget was set.
  struct Multipliers {
    float amount = 1;
    int platform = 1;
    bool isX2Active = false;
    int streak = 0;
  };

  void OnCreate() override;
  void AddMoves(int moves);
  void SetTrafficLightTexts(bool isShown) const;
  void AddMultipliers(Parameters& parameters) const;

  void OnVehicleDestinationOver(Vehicle& vehicle);
  void OnVehicleWalkOfShameOver();
  void OnVehicleCrashIntoPedestrian(Vehicle& vehicle, Pedestrian& pedestrian);
  void CheckEnd();

  LevelOutcome Outcome(LevelEnding ending, std::optional<LevelFailReason> reason = std::nullopt) const;
  Task ReportFail(LevelFailReason reason, float delay);
  void EndGameOfferUsed(const EndGameOfferAnswer& taken);
  void RestartPedestrians();

  void RegisterHubHandlers();
  void OnLevelStart();

  std::vector<Ref<LevelHandler>> _boards;
  Ref<Vehicle> _postTruck;
  std::vector<Ref<Vehicle>> _pedestrianHits;
  Multipliers _multipliers;
  Routine _failReport;
  std::optional<HeldFail> _failHeldBySkip;
  int _movesLeft = 0;
  int _delayedMoves = 0;
  int _wonCoins = 0;
  bool _levelHasMoveLimit = false;
  bool _isFirstAttempt = true;
  bool _isFirstMove = true;
  bool _isGameOver = false;
  bool _isLevelFailed = false;
  bool _isLevelWon = false;
  bool _isLeavingScene = false;
  bool _isSideSkipAsked = false;
  bool _carJumperShouldDecreaseMove = true;
};

}  // namespace lark::gameplay
