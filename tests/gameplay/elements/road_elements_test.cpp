// What the cases in plays/ cannot say.
#include "engine/input/viewport.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class RoadElementsTest : public test::LevelTest {
 protected:
  static LevelGenerationData& Board() { return GameManager::Get().GetActiveLevelHandler().Data(); }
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
  EXPECT_TRUE(VehicleAt({1, 0}));
}

}  // namespace
}  // namespace lark::gameplay
