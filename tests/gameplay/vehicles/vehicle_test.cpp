/*
 * Drives vehicles on small drawn boards and checks their way, timing, animations and return to the
 * pool. A typical test looks the vehicle up by its cell and subscribes to its events before the
 * tap, lets frames pass with Step, Wait or Settle, and then compares positions, states or counts.
 * One test needs no running level and asks DrivePlan directly.
 */
#include "gameplay/vehicles/vehicle.h"

#include "engine/render/sprite_renderer.h"
#include "framework/persistence/persistence_manager_old.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/stage/level_appear_animation.h"
#include "gameplay/stage/screen_border_checker.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_paint.h"
#include "gameplay/vehicles/vehicle_sway.h"
#include "support/board_picture.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using VehicleTest = test::LevelTest;

// From {3, 1}, counted from the bottom left, the car goes up to {3, 3}, left to {1, 3} and down
// again: two left turns with nothing in the way.
constexpr const char* kUTurn = R"(
  . . . .    .
  # # # #    #
  . # . #    .
  . # . VUL^ .
  . # . #    .)";

// The car at {1, 1} goes up to {1, 3}, turns right there and runs into the one at {4, 3}, so its
// crash comes after a turn.
constexpr const char* kBlockedTurn = R"(
  . #   . . .   .
  # #   # # VS> #
  . #   . . .   .
  . VR^ . . .   .
  . #   . . .   .)";

TEST(DrivePlan, MeasuresTheWayToTheFirstOccupiedCorner) {
  LevelGenerationData board(LevelFile::Parse(test::LevelFromPicture(kUTurn)), Vec3(0), 0);
  const Cell& start = board.grid.At({3, 1});
  // Builds a fresh plan on each call, so the last check sees the vehicle that was put on the grid
  // in between.
  const auto plan = [&] {
    return DrivePlan({}, 45, board, GenerateRouteUntilRoadEnd(board.grid, start), {start.pos + start.posOffset},
                     [](Vec3 from) { return Vec3(from.x, 0, -20); });
  };
  // The leg up is 18 and the leg across is 10, so the second corner lies at 28.
  EXPECT_FLOAT_EQ(plan().DistanceTillFirstCrash(), 2 * 9 + 2 * 5);
  // 45.5 units of straight road at speed 45 take about 1.01 s, and two turns of 0.2 s bring that
  // to about 1.41 s.
  EXPECT_FLOAT_EQ(plan().Duration(), (9 + 5 + 31.5f) / 45 + 2 * 0.2f);
  EXPECT_EQ(plan().Turns().at(1).direction, TurnDirection::Left);
  // 99 lies far beyond the end of the drive, where the final heading still holds: two quarter
  // turns, 2 * 90 = 180 degrees.
  EXPECT_NEAR(ToEuler(plan().PoseAt(99).rotation).y, 180, 0.01f);
  board.grid.At({1, 3}).hasVehicle = true;
  // With the corner at {1, 3} taken, only the leg to the corner before it counts, 18 instead of
  // 28.
  EXPECT_FLOAT_EQ(plan().DistanceTillFirstCrash(), 2 * 9);
}

TEST_F(VehicleTest, ReportsEveryCellOnceAndKeepsItsArrowUntilItHasTurned) {
  StartLevel(kUTurn, 0);
  Vehicle& car = *VehicleAt({3, 1});
  // This is a copy, since the vehicle is ready for reuse by the end of the drive and the list has
  // to outlast its route.
  const std::vector<Coord> route = car.GetRoute().coords;
  std::vector<Coord> passed;
  car.onCellPassed.Subscribe(car, [&](Vehicle&, Cell& cell) { passed.push_back(cell.coord); });
  TapCell({3, 1});
  EXPECT_TRUE(car.parts.arrow->IsEnabled());
  // Three frames of a quarter second make 0.75 s. Frames this long can carry the car over several
  // cells at once, and each cell must still be reported, in order.
  frameSeconds = 0.25f;
  Step(3);
  EXPECT_FALSE(car.parts.arrow->IsEnabled());
  Wait(3);
  EXPECT_EQ(passed, route);
  EXPECT_TRUE(car.IsReadyToReuse());
}

// A parked car costs its movement nothing; a tap or a crash's record wakes it for as long as it has work.
TEST_F(VehicleTest, AParkedCarsMovementRestsUntilItDrives) {
  StartLevel("# VS> # # VS< #", 0);
  Vehicle& car = *VehicleAt({1, 0});
  VehicleMovement& movement = car.Movement();
  // Resting is checked after a frame has run, which gives the movement a chance to find that it
  // has no work. The two cars face each other, so the tap ends in a crash and the car comes back
  // to exactly where it stood.
  Step();
  EXPECT_TRUE(movement.IsResting());
  const Vec3 parked = car.GetNode().Position();
  TapCell({1, 0});
  EXPECT_FALSE(movement.IsResting());
  EXPECT_NE(car.GetNode().Position(), parked);
  Settle();
  EXPECT_TRUE(movement.IsResting());
  EXPECT_EQ(car.GetNode().Position(), parked);
}

// Its suspension too rests while the car stands still, and whatever moves or knocks the car wakes it.
TEST_F(VehicleTest, AParkedCarsSwayRestsUntilTheCarMoves) {
  StartLevel("# VS> # # VS< #", 0);
  Vehicle& car = *VehicleAt({1, 0});
  VehicleSway& sway = *car.parts.sway;
  Node& root = car.GetNode();
  Settle();
  EXPECT_TRUE(sway.IsResting());
  // The tween moves the node without the vehicle's own movement, so the sway has to wake from the
  // change of place, whoever causes it.
  Tween(root).Move(root, root.Position() + Vec3(4, 0, 0), 0.5f);
  Step();
  EXPECT_FALSE(sway.IsResting());
  Step(5);
  EXPECT_NE(sway.GetNode().LocalRotation(), Quat(1, 0, 0, 0));
  Wait(3);
  EXPECT_TRUE(sway.IsResting());
  // The bump wakes the sway at once, but the lean is looked for only after the next frame. Quat(1,
  // 0, 0, 0) is the rotation of no lean.
  sway.Bump(kRight);
  EXPECT_FALSE(sway.IsResting());
  Step();
  EXPECT_NE(sway.GetNode().LocalRotation(), Quat(1, 0, 0, 0));
}

TEST_F(VehicleTest, DrivesOffWhenWhatItWasBoundToHitHasGone) {
  StartLevel("# VS> # # # # VS> #\n. . . . . . . .\n# VS> # # # # # #", 0);
  TapCell({1, 2});
  // The first car is already bound for a crash at {6, 2} when its blocker is taken off the board,
  // so the outcome may not be fixed at the tap. Of three vehicles, the removed one and the one
  // that drives off are gone, which leaves 1.
  Vehicle& blocker = *VehicleAt({6, 2});
  blocker.OnBeingPickedUp();
  blocker.OnDestinationOver();
  blocker.Disable();
  Settle();
  EXPECT_EQ(VehiclesLeft(), 1);
  TapCell({1, 0});
  Settle();
  EXPECT_TRUE(win);
}

TEST_F(VehicleTest, NeverVanishesInSightOfAWideBoard) {
  StartLevel(". VS^ . . . . . . . . . . . . VS_ .\n. # # # # # # # # # # # # # # .", 0);
  for (const Coord cell : {Coord{1, 1}, Coord{14, 1}}) {
    // The node can be read after the drive because the pool switches it off and keeps it. Its
    // position is then the place where it vanished.
    const Node& car = VehicleAt(cell)->GetNode();
    TapCell({cell.x, cell.y});
    WaitUntil([&] { return !car.IsActive(); }, "it is back in its pool");
    EXPECT_TRUE(ScreenBorderChecker().IsOutsideInnerBounds(car.Position()));
  }
}

TEST_F(VehicleTest, OneThatIsLeavingDrivesOnThroughWhatItTouches) {
  StartLevel("# VS> # O # HPS{group=0} #", 0);
  Vehicle& car = *VehicleAt({1, 0});
  const CrashMapEntry ahead = Oracle::GetEntry(car);
  // The crash maps now call the road free while the obstacle and the bollard still stand on it.
  // The tap therefore starts a departure, and with physics on the car can touch both. The entry is
  // a copy, so the first removal does not disturb the second lookup.
  Oracle::RemoveObstacleFromCrashMaps(ahead.obstacles.at(0));
  Oracle::RemovePressFromCrashMaps(ahead.presses.at(0));
  TapCell({1, 0});
  car.SetPhysics(true);
  Settle();
  EXPECT_TRUE(win);
  EXPECT_EQ(TakeEventsNamed("level_success").at(0)["element_metrics"], "0,0,0");
}

TEST_F(VehicleTest, AMoveToAStopReturnsTheHintMarkAndKeepsListeners) {
  StartLevel("# VS> # ST> # #", 0);
  Vehicle& car = *VehicleAt({1, 0});
  const Ref<PoolObjectBase> mark = PoolManager::GetPoolObject(PoolObjectType::Hint).Get<PoolObjectBase>();
  car.hintEffect = mark;
  car.isBeingHinted = true;
  int departures = 0;
  car.moveStartToDestinationEvent.Subscribe(car, [&](Vehicle&) { ++departures; });
  TapCell({1, 0});
  Settle();
  // The car has left its place, so the mark that was hung on it must be free for the next hint.
  EXPECT_TRUE(mark->IsReadyToReuse());
  TapCell({3, 0});
  // Two taps make one departure: the move to the stop does not count as one, and the subscription
  // made before it still answers.
  EXPECT_EQ(departures, 1);
}

TEST_F(VehicleTest, WearsTheEquippedSkinAndTrail) {
  // Both prefs are written before StartLevel, so that the vehicle already comes onto the board
  // with this skin and trail.
  SetPref("equippedSkin_Vehicle", R"({"groupIndex":5,"skinIndex":1})");
  SetPref("equippedSkin_Trail", R"({"groupIndex":1,"skinIndex":0})");
  StartLevel(kBlockedTurn, 0);
  Vehicle& car = *VehicleAt({1, 1});
  EXPECT_EQ(car.GetPoolObjectType(), PoolObjectType::Landy12);
  const Node& trail = *car.GetNode().FindChild("Trail3");
  TapCell({1, 1});
  EXPECT_TRUE(trail.IsActive());
  Settle();
  EXPECT_FALSE(trail.IsActive());

  // Equipping throws away the copies of that kind. A skin that does not exist shows as the first.
  const Ref<Vehicle> oldCar = car;
  SceneHandler::LoadScene(SceneType::Menu, "Test");
  Settle();
  PersistenceManagerOld::SetEquippedSkin({9, 9}, SkinType::Vehicle);
  Restart();
  // The old vehicle has been destroyed, so car and trail no longer refer to anything that may be
  // read. The Ref can still be asked, as it turns false when its object goes.
  EXPECT_FALSE(oldCar);
  EXPECT_EQ(VehicleAt({1, 1})->GetPoolObjectType(), PoolObjectType::DefaultVehicle01);
}

TEST_F(VehicleTest, APretendCrashLoopsWithoutSpendingAnything) {
  for (const char* picture : {kBlockedTurn, ". . . .\n# VS> # VS>\n. . . ."}) {
    IsRunning() ? Restart(test::LevelFromPicture(picture)) : StartLevel(picture, 3);
    Vehicle& car = *VehicleAt({1, 1});
    const Vec3 parked = car.GetNode().Position();
    const auto distance = [&] { return glm::distance(car.GetNode().Position(), parked); };
    car.SetBeforeStuck();
    car.Movement().PretendStuckCrashAnimation(0.1f, 0.3f, 2);
    // More than 2 units from the parking place counts as driven up, less than 0.01 as back. After
    // two full rounds the third is broken off by ReviveForStuck while the car is out, and it must
    // still come home.
    for (int pass = 0; pass < 2; ++pass) {
      WaitUntil([&] { return distance() > 2; }, "it drives up", 2);
      WaitUntil([&] { return distance() < 0.01f; }, "it jumps back", 5);
    }
    WaitUntil([&] { return distance() > 2; }, "it drives up", 2);
    car.ReviveForStuck();
    Wait(3);
    EXPECT_LT(distance(), 0.01f);
    EXPECT_EQ(MovesLeft(), 3);
    EXPECT_TRUE(InputController::Get().AcceptsInput());
  }
}

TEST_F(VehicleTest, FliesInToItsPlaceBeforeTapsCount) {
  StartLevel(kBlockedTurn, 0);
  Vehicle& car = *VehicleAt({4, 3});
  PlayAppearAnimations(car, {Ref<PoolObjectBase>(VehicleAt({1, 1})), Ref<PoolObjectBase>(car)});
  Wait(0.5f);
  EXPECT_GT(car.GetNode().Position().y, 1);
  EXPECT_FALSE(InputController::Get().AcceptsInput());
  // Input comes back with the landing, so it serves as the signal for comparing the position. The
  // cars must not be a hair off when the first tap can count.
  WaitUntil([] { return InputController::Get().AcceptsInput(); }, "they have landed", 1);
  EXPECT_LT(glm::distance(car.GetNode().Position(), car.initialPosition), 0.01f);
}

TEST_F(VehicleTest, APulseLeavesThePaintAsItWas) {
  StartLevel(kUTurn, 0);
  Node& node = VehicleAt({3, 1})->GetNode();
  MeshRenderer& body = *node.FindInChildren<MeshRenderer>();
  auto& pulse = node.Add<SimpleLitShaderAnimator>(std::vector{&body});
  // The second play begins with the flash already at its target. If that were remembered as the
  // paint to go back to, StopAnimate would leave the tint on and the last check would fail.
  for (int play = 0; play < 2; ++play) {
    pulse.Animate();
    Wait(3);
    EXPECT_NEAR(body.flash.a, pulse.targetColor.a, 0.01f);
  }
  pulse.StopAnimate();
  Wait(1);
  EXPECT_EQ(body.flash, kClear);
}

}  // namespace
}  // namespace lark::gameplay
