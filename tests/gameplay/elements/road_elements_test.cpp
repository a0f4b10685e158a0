// What the cases in plays/ cannot say.
#include <set>

#include "engine/core/random.h"
#include "engine/input/viewport.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class RoadElementsTest : public test::LevelTest {
 protected:
  static LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }

  // Every vehicle stands where the rules have it, on cells of its own, and is held exactly when that is a stop.
  static void ExpectBoardInOrder() {
    std::set<Coord> covered;
    for (const Ref<Vehicle>& vehicle : Board().vehicles) {
      const Cell& cell = vehicle->GetCell();
      SCOPED_TRACE(cell.coord.ToString());
      EXPECT_EQ(VehicleAt(cell.coord), vehicle.Get());
      EXPECT_EQ(vehicle->GetRoute().coords.front(), cell.coord);
      EXPECT_LT(glm::distance(vehicle->GetNode().Position(), Board().GetSpawnPos(cell.coord) + cell.posOffset), 0.01f);
      EXPECT_EQ(static_cast<bool>(vehicle->stopCollider), cell.tileType == TileType::Stop);
      EXPECT_TRUE(covered.insert(cell.coord).second);
    }
  }
};

constexpr const char* kJumperBoard = R"(
    # VS>+CJC{car_jumper_index=0} #
    . CJ{car_jumper_index=0}      .
    # VL>+CJC{car_jumper_index=0} #)";

TEST_F(RoadElementsTest, TheJumperTutorialTakesOnlyItsButtonAndASlideOffIsNoTap) {
  StartLevel(kJumperBoard, 5);
  const Vehicle* upper = VehicleAt({1, 2});
  CarJumperTutorialManager::Instance()->Show();
  TapCell({1, 0});
  Drag(LocateCell({1, 1}) / Viewport::Size(), {0.95f, 0.2f}, 0.3f);
  Settle();
  Snapshot("jumper_tutorial");
  EXPECT_EQ(VehiclesLeft(), 2);
  EXPECT_EQ(VehicleAt({1, 2}), upper);

  TapCell({1, 1});
  Settle();
  EXPECT_EQ(VehicleAt({1, 0}), upper);
  TapCell({1, 0});
  EXPECT_EQ(VehiclesLeft(), 1);
}

TEST_F(RoadElementsTest, StonesThatAreGoneStayGoneAndThoseSetDownBlockAgain) {
  StartLevel("# VS> # O", 5);
  const Vehicle& car = *VehicleAt({1, 0});
  Obstacle& stones = *Board().obstacles.at(0);
  stones.RemoveObstacleFormCrashMap();
  stones.SetColliderEnabled(false);
  EXPECT_FALSE(car.IsCrashPredicted());
  stones.SetColliderEnabled(true);
  EXPECT_TRUE(car.IsCrashPredicted());
  stones.Disable();
  Oracle::GenerateCrashMaps();
  EXPECT_FALSE(car.IsCrashPredicted());
}

TEST_F(RoadElementsTest, ABarrierCallsBackOncePerOpening) {
  StartLevel("# # # \n # VS> #", 5);
  Barrier& barrier = PoolManager::GetPoolObject(PoolObjectType::Barrier, Board().GetSpawnPos({1, 1})).Get<Barrier>();
  std::string calls;
  barrier.Init();
  Wait(1);
  barrier.PlayHitAnim();
  Snapshot("barrier");
  barrier.OpenTheRoad([&] { calls += "a"; });
  barrier.OpenTheRoad([&] { calls += "b"; });
  EXPECT_EQ(calls, "");
  Wait(1);
  barrier.HandleTrafficLightScenerio();
  barrier.OpenTheRoad([&] { calls += "c"; });
  Wait(1);
  EXPECT_EQ(calls, "ac");
}

TEST_F(RoadElementsTest, TheStuckGlowComesWithEveryLoopAndGoesWithTheRevive) {
  StartLevel("# VS> # ST> # # VS< #", 5);
  const MeshRenderer& blocker = *VehicleAt({6, 0})->GetNode().FindInChildren<MeshRenderer>();
  TapCell({1, 0});
  for (const bool glows : {true, false, true}) WaitUntil([&] { return (blocker.flash.a > 0) == glows; }, "the glow");
  EXPECT_TRUE(offer.value().stuckView);
  Revive();
  Settle();
  EXPECT_EQ(blocker.flash, kClear);
  EXPECT_EQ(blocker.tint, kWhite);
  ExpectBoardInOrder();
}

TEST_F(RoadElementsTest, NoTapsHoweverHastyLeaveALevelThatCannotGoOn) {
  StartLevel(R"(
      . .                           . #   .            .   TL{line_count=1}    #   . .   .
      # VR>+CJC{car_jumper_index=0} # #   HPS{group=0} ST> #                   #   # VS> #
      . CJ{car_jumper_index=0}      . #   .            .   PE{pedestrian_id=0} ST  . .   .
      # VS>+CJC{car_jumper_index=0} # #   #            #   C>                  #   # ST> #
      . .                           . ST  .            .   PS{pedestrian_id=0} #   . .   .
      . .                           . #   .            .   .                   VS^ . .   .
      # VS>+ST>                     # #   HPF{group=0} #   #                   #   # VR< #
      . .                           . VL^ .            .   .                   #   . .   .
      . .                           . #   .            .   .                   O   . .   .)",
             6);
  Rng rng(7);
  for (int round = 0; round < 60 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    for (int touch = rng.Range(1, 4); touch > 0 && VehiclesLeft() > 0; --touch) {
      std::vector<glm::ivec2> targets = {{1, 6}, {4, 7}, {4, 2}};
      const tools::GameView view = State();
      for (const auto& vehicle : view.level->vehicles) targets.push_back(vehicle.cell);
      TapCell(rng.Pick(targets));
      Step(rng.Range(0, 20));
    }
    for (Settle(); offer; Settle()) Revive();
    if (!win) {
      EXPECT_TRUE(InputController::Get().AcceptsInput());
      ExpectBoardInOrder();
    }
    if (win || round % 10 == 9) Restart();
  }
}

}  // namespace
}  // namespace lark::gameplay
