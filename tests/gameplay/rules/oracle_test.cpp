/*
 * Compares what the oracle predicts with what vehicles then do, on seeded random towns and on
 * small drawn boards. A random town is written out as level text and loaded like any other level,
 * with a limit of 0 so that the moves never run out. Predictions are read before the tap, because
 * each finished move changes the board that they depend on. The drawn boards pin down the order of
 * events, the swap and the hint.
 */
#include "gameplay/rules/oracle.h"

#include <set>

#include "engine/core/random.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using OracleTest = test::LevelTest;

// Crossing streets, some of two lanes, crowded with whatever fits: also across junctions and facing the kerb.
class RandomTown {
 public:
  // Each draw comes from the one seeded generator, so a seed gives the same town every time, and
  // adding or reordering draws changes them all. Streets come first because pieces are placed on
  // street cells.
  explicit RandomTown(std::uint64_t seed) : _rng(seed) {
    LayStreets(true);
    LayStreets(false);
    for (int attempt = 0; attempt < 45; ++attempt) TryPlace();
  }

  std::string Text() const { return _level.ToText(); }

 private:
  void LayStreets(bool isVertical) {
    const int across = isVertical ? _level.width : _level.height;
    // Range leaves out its upper end. On a width of 11 a street starts at column 8 at most, so
    // even a second lane at 9 keeps off the last column.
    for (int line = _rng.Range(1, 3); line < across - 2; line += _rng.Range(2, 5)) {
      const bool isWide = _rng.Chance(0.2f);
      for (int along = 0; along < (isVertical ? _level.height : _level.width); ++along) {
        for (int lane = line; lane <= line + isWide; ++lane) {
          const Coord coord = isVertical ? Coord{lane, along} : Coord{along, lane};
          // A junction gets a road tile from both directions, but counts once among the free
          // cells, which are a set.
          _level.tiles.push_back({"R", coord, isVertical ? 2 : 0});
          _free.insert(coord);
        }
      }
      // Counts the second lane, so the step of at least 2 leaves a gap: lanes 3 and 4 put the next
      // street at 6 or beyond.
      line += isWide;
    }
  }

  void TryPlace() {
    // Codes that are listed twice are drawn twice as often.
    static const std::vector<std::string> kCodes = {"VS", "VL", "VR",  "VL",  "VR",  "VUL", "VUR",
                                                    "TS", "O",  "VTL", "VTR", "VZL", "VZR"};
    const std::string& code = _rng.Pick(kCodes);
    const Coord head = *std::next(_free.begin(), _rng.Range(0, static_cast<int>(_free.size())));
    const VehicleAlignment facing = _rng.Pick(kAlignments);
    std::vector<Coord> cells = {head};
    // The tail lies behind the head, against the way it faces. An obstacle takes one cell, so no
    // tail length is looked up for it.
    for (int i = 1; code != "O" && i <= TailLength(GetVehicleType(code)); ++i)
      cells.push_back(head - StepOf(facing) * i);
    // A piece that does not fit is dropped without another try, so a town holds at most 45 of
    // them.
    if (!std::ranges::all_of(cells, [&](Coord cell) { return _free.contains(cell); })) return;
    for (const Coord cell : cells) _free.erase(cell);
    _level.tiles.push_back({code, head, RotationOf(facing)});
  }

  Rng _rng;
  LevelFile _level{.width = 11, .height = 14};
  std::set<Coord> _free;
};

TEST_F(OracleTest, EveryPredictedCrashMakesContactAndNoOtherMoveDoes) {
  int crashes = 0;
  int departures = 0;
  StartLevelFile(RandomTown(0).Text(), 0);
  for (int seed = 1; seed <= 24 && !HasFailure(); ++seed) {
    // Every third seed runs on long frames, where a car covers much more ground between two checks
    // for contact.
    frameSeconds = seed % 3 == 0 ? 0.25f : kFrameSeconds;
    Restart(RandomTown(seed).Text());
    int contacts = 0;
    // The subscription belongs to the current scene, so it is made anew after each restart.
    Oracle::OnAnyVehicleCrash().Subscribe(Owner::CurrentScene(), [&] { ++contacts; });
    for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
      const Coord cell = vehicle->GetCoord();
      SCOPED_TRACE(fmt::format("seed {}, vehicle at {}", seed, cell.ToString()));
      const Vec3 parked = vehicle->GetNode().Position();
      const bool isPredicted = vehicle->IsCrashPredicted();
      contacts = 0;
      TapCell({cell.x, cell.y});
      WaitUntil([&] { return !vehicle->IsMoving(); }, "the drive is over", 10);
      ASSERT_EQ(contacts, isPredicted ? 1 : 0);
      ASSERT_EQ(vehicle->isAlive, isPredicted);
      // The comparison is exact: a crashed car must return to the very position it left, or errors
      // would add up over many crashes.
      if (isPredicted) ASSERT_EQ(vehicle->GetNode().Position(), parked);
      ++(isPredicted ? crashes : departures);
    }
  }
  // Guards against towns that are too empty or too jammed to try both outcomes.
  EXPECT_GT(std::min(crashes, departures), 100);
}

TEST_F(OracleTest, AStormOfTapsNeverLocksTheBoard) {
  StartLevelFile(RandomTown(0).Text(), 0);
  for (int seed = 1; seed <= 8 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    Restart(RandomTown(seed).Text());
    Rng fingers(seed);
    const std::vector<tools::VehicleView> vehicles = State().level.value().vehicles;
    // The cells are those from the start of the level, and nothing waits between taps, so many hit
    // moving cars or cells already left.
    for (int tap = 0; tap < 300; ++tap) TapCell(fingers.Pick(vehicles).cell);
    Settle();
    EXPECT_TRUE(win || InputController::Get().AcceptsInput());
    EXPECT_EQ(VehiclesLeft(), static_cast<int>(Oracle::VehicleCount()));
    for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
      EXPECT_TRUE(vehicle->CanMove());
      EXPECT_EQ(vehicle->GetNode().Position(), vehicle->initialPosition);
    }
  }
}

TEST_F(OracleTest, RaisesTheEventsOfAMoveInOrder) {
  StartLevel("# VS> # VS> #", 0);
  std::string heard;
  // The generic parameters let one listener serve events with different arguments. It refers to
  // the shared string, so the words line up in the order the events are raised.
  const auto note = [&](const char* word) { return [&heard, word](auto...) { heard += std::string(word) + " "; }; };
  const Owner scene = Owner::CurrentScene();
  Oracle::OnMoveSuccess().Subscribe(scene, note("success"));
  Oracle::OnAnyCrashStarting().Subscribe(scene, note("starting"));
  Oracle::OnMoveSpent().Subscribe(scene, note("spent"));
  Oracle::OnAnyVehicleLeft().Subscribe(scene, note("left"));
  Oracle::OnAnyMoveEndPreProcess().Subscribe(scene, note("pre"));
  Oracle::OnAnyVehicleCrash().Subscribe(scene, note("contact"));
  Oracle::OnAnyMoveEndProcess().Subscribe(scene, note("end"));

  TapCell({1, 0});
  Settle();
  // The preprocessing of a move's end comes before the contact, and "starting" is heard for the
  // clean move below as well. The exchange empties the string for that second move.
  EXPECT_EQ(std::exchange(heard, ""), "starting spent pre contact end ");
  TapCell({3, 0});
  EXPECT_EQ(heard, "success starting spent left pre end ");
}

TEST_F(OracleTest, ASwapMovesArrowsRoutesAndTails) {
  StartLevel(R"(
    .   .   #   .   .
    #   VR> #   #   #
    .   .   #   .   .
    #   VS> #   #   VS>
    .   .   #   .   .)",
             0);
  Vehicle& turning = *VehicleAt({1, 3});
  Vehicle& straight = *VehicleAt({1, 1});
  EXPECT_TRUE(straight.IsCrashPredicted());

  // The top row is y 4. The turning car now starts at {1, 1} and turns right into the street at
  // column 2, which ends at {2, 0}. The straight one gets the open row, away from the car at {4,
  // 1} that blocked it.
  Oracle::SwapVehicles({1, 3}, {1, 1});
  EXPECT_EQ(VehicleAt({1, 1}), &turning);
  EXPECT_EQ(turning.GetRoute().coords.back(), (Coord{2, 0}));
  EXPECT_FALSE(straight.IsCrashPredicted());

  // With an empty platform the one car moves alone.
  turning.OnVehicleSuccess();
  Oracle::SwapVehicles({1, 3}, {1, 1});
  EXPECT_EQ(VehicleAt({1, 1}), &straight);
  EXPECT_FALSE(VehicleAt({1, 3}));
  EXPECT_TRUE(straight.IsCrashPredicted());
}

TEST_F(OracleTest, HintsOnlyAtACarThatCanGo) {
  StartLevel("# VS> # VS> # VS> #", 0);
  Vehicle* front = VehicleAt({5, 0});
  EXPECT_EQ(Oracle::GiveHintWithoutStop(), front);
  // With the one car that can go already hinted at, the two stuck behind it must not be offered in
  // its place.
  front->isBeingHinted = true;
  EXPECT_EQ(Oracle::GiveHint(), nullptr);
}

}  // namespace
}  // namespace lark::gameplay
