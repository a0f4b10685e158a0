/*
 * Plays small boards through taps and direct calls to the rules, then checks the move budget, the
 * ending, the coins, the level index and the reported events. A board is drawn as a picture whose
 * columns count from 0, with its move limit beside it; a limit of 0 gives an unlimited budget.
 * Taps and events start work that runs on over later frames, so the tests settle before they read
 * an outcome. The win and the offer are optionals that stay empty until the level has ended that
 * way.
 */
#include "gameplay/rules/game_manager.h"

#include <gmock/gmock.h>

#include "features/energy/energy_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/rules/util.h"
#include "gameplay/stage/initer.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Both cars face right, at columns 1 and 3. Tapping 1 first drives it into the car at 3 and costs
// a move; tapping 3 and then 1 clears the board.
constexpr const char* kQueue = "# VS> # VS> # # # #";

class GameManagerTest : public test::LevelTest {
 protected:
  static GameManager& Rules() { return GameManager::Get(); }
  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

  // Settling after each tap finishes one move before the next begins, so the order of the columns
  // decides which cars crash.
  void Play(std::initializer_list<int> columns) {
    for (const int x : columns) {
      TapCell({x, 0});
      Settle();
    }
  }
};

// The single move goes on a crash, the revive brings more, and tapping 3 and then 1 clears the
// board. That makes three moves, by vehicles 0, 1 and 0, hence the sequence "0,1,0," with its
// trailing comma.
TEST_F(GameManagerTest, ReportsALevelFromItsStartThroughAReviveToTheWin) {
  StartLevel(kQueue, 1);
  std::vector<LevelOutcome> outcomes;
  LevelEnd::OnEnded().Subscribe(Owner::App(), [&](const LevelOutcome& outcome) { outcomes.push_back(outcome); });
  const Json start = TakeEventsNamed("level_start").at(0);
  EXPECT_EQ(start["move_limit"], "1");
  EXPECT_EQ(start["car_count"], "2");
  EXPECT_EQ(start["equipped_vehicle_skin"], "0,0");
  EXPECT_TRUE(PersistenceManagerOld::GetIsInGameplay());
  const int coins = Coins();

  Play({1});
  EXPECT_EQ(TakeEventsNamed("level_fail").at(0)["complete_type"], "fail");
  EXPECT_EQ(offer.value().coinPrize, 2000);
  Revive(services::EGOAcceptType::Coin);
  Play({3, 1});

  const Json success = TakeEventsNamed("level_success").at(0);
  EXPECT_EQ(success["complete_type"], "success");
  EXPECT_EQ(success["move_count"], "3");
  EXPECT_EQ(success["move_sequence"], "0,1,0,");
  EXPECT_EQ(success["completed_car_count"], "2");
  EXPECT_EQ(success["extra_metrics"], "0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(Rules().stats.GetExtraMetricsBackend().At("coin_move_ego_count"), ParameterValue("1"));
  // The balance grows by exactly the level's coins, so the revive accepted as a coin offer takes
  // nothing from it here.
  EXPECT_EQ(Coins(), coins + kLevelCoins);
  EXPECT_EQ(win.value().rewardData.amount, kLevelCoins);
  EXPECT_FALSE(PersistenceManagerOld::GetIsInGameplay());

  // One outcome for each ending, which names the level played even though the index has moved on.
  ASSERT_EQ(outcomes.size(), 2u);
  // The names refer to the elements of the vector itself, so it must not grow while they are in
  // use.
  const auto& [lost, won] = std::tie(outcomes[0], outcomes[1]);
  EXPECT_EQ(lost.ending, LevelEnding::Failed);
  EXPECT_EQ(lost.failReason, LevelFailReason::Move);
  EXPECT_EQ(lost.coins, 0);
  EXPECT_EQ(won.ending, LevelEnding::Won);
  EXPECT_EQ(won.failReason, std::nullopt);
  EXPECT_EQ(won.coins, kLevelCoins);
  for (const LevelOutcome& outcome : outcomes) {
    EXPECT_EQ(outcome.level, kLevelIndex);
    EXPECT_EQ(outcome.type, LevelHelper::GetLevelType(kLevelIndex));
    EXPECT_EQ(outcome.multiplier, Rules().MultiplierAmount());
    EXPECT_EQ(outcome.platformMultiplier, Rules().MultiplierPlatformStreakMultiplier());
  }
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex + 1);

  // The win has already raised the level index, but the next level is loaded in answer to this
  // event.
  GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccessFlowComplete);
  Settle();
  EXPECT_EQ(State().level.value().index, kLevelIndex + 1);
}

TEST_F(GameManagerTest, AWinShowsItsOwnCoinsAtTheEndOfTheLoopAndLevelThirtyIsReported) {
  StartLevel("# VS> #", 1);
  LevelOrder order = LevelAddressableHelper::LevelsData();
  // With ten loop levels, index 30 lands on the last of them, and the 77 coins set there are what
  // the win must show. The order and the index are both in place before the scene loads.
  order.loopLevels.resize(10);
  order.loopLevels.back().coin = 77;
  LevelAddressableHelper::SetLevelsData(order);
  LevelHelper::SetLevelIndex(30);
  SceneHandler::LoadScene(SceneType::Game, "Test");
  Settle();
  EXPECT_EQ(Util::GetLevelTypeForAnalytics(), "Normal_Level");
  Play({1});
  EXPECT_EQ(win.value().rewardData.amount, 77);
  EXPECT_EQ(TakeEventsNamed("D0_lvl30").size(), 1u);
}

// Three endings are asked for while the car is still under way. They must count as one: the index
// rises by 1 and not by 2, the coins stay as they were, and neither the offer nor the win is
// shown.
TEST_F(GameManagerTest, ASkipWhileACarDrivesEndsTheLevelOnce) {
  StartLevel("# VS> # #", 1);
  const int coins = Coins();
  TapCell({1, 0});
  Rules().LevelFail(false, false, 0.1f);
  Rules().LevelSuccess(false, true);
  Rules().LevelSuccess();
  Settle();
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex + 1);
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(Coins(), coins);
  EXPECT_FALSE(offer || win);
}

TEST_F(GameManagerTest, ALostLevelIsWonOnlyAfterItsRevive) {
  StartLevel("# VS> # #", 2);
  TapCell({1, 0});
  // Of two moves the tap has spent one, and the counter stays at 1 until the returned action is
  // run. Once it has run the level counts as lost, so the last car driving off brings no win; the
  // revive then brings it without another tap.
  const Action onLanded = Rules().MissilesFired();
  EXPECT_EQ(Rules().MovesShown(), 1);
  onLanded();
  Settle();
  EXPECT_FALSE(win);
  Revive();
  EXPECT_TRUE(win);
}

TEST_F(GameManagerTest, QuittingWhileTheLastCarDrivesWinsNothing) {
  StartLevel("# VS> # #", 1);
  TapCell({1, 0});
  // Long enough for the car to be on its way, too short for it to have left, so the quit comes
  // before the win.
  Wait(0.2f);
  GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  Settle();
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex);
}

// The top row of the picture is y 2. Two taps leave one move of three, and the light asks for more
// than that. The car from {1, 0} gets away, while the runner is put back on its cell as the same
// object, so two vehicles remain.
TEST_F(GameManagerTest, ARedLightThatCannotBePaidSendsBackTheCarThatRanIt) {
  StartLevel("# VS> # # # # # VS> #\n. . . . . . . . .\n# VS> # # # # # # #", 3);
  Vehicle& runner = *VehicleAt({7, 2});
  TapCell({7, 2});
  TapCell({1, 0});
  Rules().OnRedLightPassed(runner);
  Settle();
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_EQ(VehicleAt({7, 2}), &runner);
  EXPECT_EQ(VehiclesLeft(), 2);

  Revive();
  EXPECT_TRUE(VehicleAt({1, 2})->IsCrashPredicted());
  // The returned runner blocks the car at column 1 again, so it has to go first.
  for (const int x : {7, 1}) TapCell({x, 2});
  Settle();
  EXPECT_TRUE(win);
}

// The budget is 5 plus the 2 bonus moves of the second stage, so 7. The hinted tap and the first
// chain click cost nothing; the second click and the last tap take one each, which leaves 5.
TEST_F(GameManagerTest, FreeTapsAndBonusMoves) {
  SetConfig("MultiplierPlatform_RewardData",
            R"([{"stage":1,"multiplier":1,"move":0},{"stage":2,"multiplier":3,"move":2}])");
  StartLevel(kQueue, 5);
  features::MultiplierPlatformHelper::SetStreakCount(2);
  // The bonus is worked out as a level starts, so the new streak needs a restart to count.
  Restart();
  Rules().isHintActive = true;
  Play({1});
  EXPECT_EQ(MovesLeft(), 7);
  Rules().OnHintBoosterNoVehicleAvailable();
  Rules().OnChainElementClicked();
  EXPECT_EQ(MovesLeft(), 7);
  Rules().OnChainElementClicked();
  Play({1});
  EXPECT_EQ(MovesLeft(), 5);
}

// The unlimited budget is the largest int, so adding the moves of a revive to it would overflow;
// it has to stay as it is.
TEST_F(GameManagerTest, AReviveDoesNotOverflowAnUnlimitedBudget) {
  StartLevel(kQueue, 0);
  Rules().LevelFail();
  Settle();
  Revive();
  EXPECT_EQ(MovesLeft(), std::numeric_limits<int>::max());
}

TEST_F(GameManagerTest, ARetryIsNoFirstAttempt) {
  StartLevel(kQueue, 1);
  EXPECT_TRUE(Rules().IsFirstAttempt());
  Play({1});
  GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry);
  Settle();
  EXPECT_FALSE(Rules().IsFirstAttempt());
  EXPECT_EQ(MovesLeft(), 1);
}

TEST_F(GameManagerTest, ABadLevelIsReportedAndLeadsHome) {
  using Energy = features::EnergyManager;
  SetConfig("Energy_OpenLevel", "1");
  SetPref("EnergyExistPopUpShown", 1);
  StartLevel(kQueue, 1);
  // Counting begins after the good level has started, so 0 at the end means that no bad text got
  // as far as a level start.
  int starts = 0;
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart, {.distribute = [&](auto&) { ++starts; }});
  const int energy = Energy::CurrentEnergy();
  ASSERT_TRUE(Energy::TryConsumeEnergy({}, {}, "test", {}));
  const std::pair<std::string, const char*> files[] = {
      {"<html>", "not a JSON object"},
      {R"({"W":99999,"H":99999,"T":[]})", "not 1 to 100"},
      {test::LevelFromPicture("# # #"), "no vehicle"},
      // These two fail with part of the board in the scene already.
      {test::LevelFromPicture("# VS> # PS1>"), "no place in this game"},
      {test::LevelFromPicture("# VS> #\n. LevelProps1x1VAR1{r=3} ."), "rotation"},
  };
  for (const auto& [text, reason] : files) {
    Restart(text);
    // Each bad text must give exactly one error. In the pattern the first dot stands for the one
    // digit of the level's number and the second for the dot before the extension.
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(ContainsRegex("MainLevels99/level..txt"), HasSubstr(reason))));
    TapAt({0.5f, 0.95f});
    EXPECT_TRUE(CanTap("Hud/Home"));
  }
  Snapshot("bad_level");
  EXPECT_EQ(starts, 0);
  // The energy taken before the loop is back, and five failures in a row have not given back more
  // than that.
  EXPECT_EQ(Energy::CurrentEnergy(), energy);
  Tap("Hud/Home");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(GameManagerTest, ASurvivorRunPlaysItsBoardsInTurnAndLeavesWinningToTheRun) {
  struct Run : SurvivorAdapter {
    int ActiveStage() const override { return stage; }
    void UpdateMoveText(const std::string& text) override { moves = text; }
    int stage = 1;
    std::string moves;
  } run;
  // The run is changed and read again after it is installed, so the rules must work on this very
  // object. Adapter, board texts, loader and game type all have to be set before the restart that
  // builds the boards.
  StartLevel(kQueue, 1);
  SurvivorAdapter::Install(run);
  SetContent("Stage1", test::LevelFromPicture("# # VS> #"));
  SetContent("Stage2", test::LevelFromPicture(kQueue));
  LevelAddressableHelper::SetCustomLevelLoader([] { return std::vector<std::string>{"Stage1", "Stage2"}; });
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
  Restart();
  Node& shot = Initer::Get().GetVirtualCamera().GetNode();
  // The boards of a run stand apart in the world, so the camera is brought to the active one
  // before its cells are tapped.
  const auto lookAtActiveBoard = [&] {
    shot.SetPosition(Rules().GetActiveLevelHandler().GetCameraPosition() - Vec3(10, 0, 30));
    Step();
  };
  lookAtActiveBoard();
  Play({2});
  EXPECT_EQ(VehiclesLeft(), 0);
  EXPECT_FALSE(win || offer);

  // The stage number picks the active handler, so it has to change before the next board is
  // initialised. That board stands one level radius further along z.
  run.stage = 2;
  Rules().GetActiveLevelHandler().InitLevel(false);
  lookAtActiveBoard();
  EXPECT_EQ(VehicleAt({1, 0})->GetNode().Position().z, kLevelRadius);
  EXPECT_EQ(MovesLeft(), 1);
  Play({1});
  EXPECT_TRUE(IsOpen("SurvivorEndGameOfferScreen"));
  EXPECT_FALSE(offer.value().canShowSkipButton);

  // Its own counter has room for three digits only just.
  for (const auto& [delayed, text] : {std::pair{-100, "100"}, {-1, "99"}}) {
    Rules().OnBlastLanded(delayed, false);
    EXPECT_EQ(run.moves, text);
  }
}

TEST(LevelStats, TextsKeepTheirOddForms) {
  LevelStats stats;
  // Uncut, the text would be "1," and 24 times "12,", which is 74 characters ending in a comma.
  // Ending in "12,1" shows that it is cut off in the middle of a number.
  stats.moveOrder.assign(25, 12);
  stats.moveOrder.front() = 1;
  EXPECT_TRUE(stats.GetMoveSequence().ends_with("12,1"));
  for (const int id : {5, 3, 5}) stats.OnStopStuck(id);
  const Parameters metrics = stats.GetExtraMetricsBackend();
  EXPECT_EQ(metrics.size(), 28u);
  // This is 5:2 followed by 3:1 with nothing between them, in the order in which the vehicles were
  // first stuck.
  EXPECT_EQ(metrics.At("vehicle_id_stuck_count").ToString(), "5:23:1");
  EXPECT_EQ(metrics.At("same_car_stuck_count").ToString(), "2");
}

}  // namespace
}  // namespace lark::gameplay
