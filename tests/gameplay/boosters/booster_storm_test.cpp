// Hasty taps, boosters and revives all at once, on boards with every element. Whatever they leave must still be a level
// that takes taps and is won once its last vehicle has gone.
#include "engine/core/random.h"
#include "framework/inventory/inventory_helper.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

// Cells that share an index, an id or a group belong together: the CJ cell, for one, trades the
// cars on the two CJC cells with its index.
constexpr const char* kRoadElements = R"(
  . .                           . #   .            .   TL{line_count=1}    #   . .   .
  # VR>+CJC{car_jumper_index=0} # #   HPS{group=0} ST> #                   #   # VS> #
  . CJ{car_jumper_index=0}      . #   .            .   PE{pedestrian_id=0} ST  . .   .
  # VS>+CJC{car_jumper_index=0} # #   #            #   C>                  #   # ST> #
  . .                           . ST  .            .   PS{pedestrian_id=0} #   . .   .
  . .                           . #   .            .   .                   VS^ . .   .
  # VS>+ST>                     # #   HPF{group=0} #   #                   #   # VR< #
  . .                           . VL^ .            .   .                   #   . .   .
  . .                           . #   .            .   .                   O   . .   .)";

// The count of 4 is below the seven moves that the level starts with, so it can run out before
// they do.
constexpr const char* kSpecialVehicles = R"(
  . #             .   . #                  .   TL{line_count=1} #    .   .
  # #             VS> # #                  IS> #                #    C2  #
  . TS1^{group=0} .   . VZL^               .   .                C2   .   .
  . #             .   . #                  .   .                VTL^ .   .
  . #             .   . O                  .   .                #    .   .
  # #             #   # #                  #   TCR<{group=0}    #    #   #
  . TCS^{group=0} .   . BS^                .   .                C2   .   .
  . #             .   . #                  .   PE{pedestrian_id=0} VS^  .   .
  # #             CS> # #                  VS> C>               #    ST> #
  . TCS^{group=0} .   . BS1^{move_count=4} .   PS{pedestrian_id=0} VR^  .   .
  . #             .   . #                  .   .                #    .   .)";

class BoosterStormTest : public test::LevelTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Touch(Coord cell, const char* booster) {
    // A second tap on an armed booster's button would put it away, so the button is left alone
    // while any is armed. There is no wait before the cell is tapped, which makes the taps hasty.
    if (booster && InputController::Get().activeBoosterType == BoosterType::None && CanTap(booster)) Tap(booster);
    TapCell({cell.x, cell.y});
  }

  void Storm(Rng& rng) {
    // Booster1 is listed twice and so is picked two times out of three.
    constexpr const char* kBoosters[] = {"Hud/Booster1", "Hud/Booster1", "Hud/Booster2"};
    for (int touch = rng.Range(1, 6); touch > 0 && Oracle::VehicleCount() > 0; --touch) {
      // Gathered anew for every touch, since the last one may have moved, lifted or crashed what
      // stood there.
      std::vector<Coord> targets;
      for (const Cell& cell : GameManager::Get().GetActiveLevelHandler().Data().grid.Cells()) {
        if (cell.hasVehicle || cell.isPressRaised || cell.tileType == TileType::CarJumper)
          targets.push_back(cell.coord);
      }
      const char* booster = rng.Chance(0.3f) ? rng.Pick(kBoosters) : nullptr;
      Touch(rng.Pick(targets), booster);
      // Often too short for the last move to end, so the next touch falls into the middle of it.
      Step(rng.Range(0, 40));
      // An offer that is not taken here stays open under the touches that follow, until ComeToRest
      // takes it.
      if (offer && rng.Chance(0.5f)) Revive();
    }
    ComeToRest();
  }

  void ComeToRest() {
    // A revive can set things moving again and end in another offer, so this settles and revives
    // in turn until none is left.
    for (Settle(); offer; Settle()) Revive();
    if (win) return;
    // At rest and not won, the level must take taps and have vehicles left, as many as its own
    // counter says. Each must stand still in the cell that names it, and be drawn there. A failed
    // ASSERT leaves only this function, which is why the loops of the test ask HasFailure
    // themselves.
    ASSERT_TRUE(InputController::Get().AcceptsInput());
    ASSERT_GT(Oracle::VehicleCount(), 0u);
    ASSERT_EQ(static_cast<size_t>(VehiclesLeft()), Oracle::VehicleCount());
    for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
      const Cell& cell = vehicle->GetCell();
      ASSERT_TRUE(cell.hasVehicle && cell.vehicle == vehicle && !vehicle->IsMoving()) << cell.coord.ToString();
      ASSERT_LT(glm::distance(vehicle->GetNode().Position(), cell.pos + cell.posOffset), 0.01f);
    }
  }
};

TEST_P(BoosterStormTest, LeavesALevelThatCanBeWon) {
  StartLevel(GetParam(), 7);
  for (const auto item : {InventoryItemType::Booster1, InventoryItemType::Booster2}) {
    InventoryHelper::AddInventoryItem(item, 999, "test");
  }
  // Each seed has its own Rng, so a failing one can be run alone with the same draws. Later seeds
  // start from the restarted level.
  for (int seed = 1; seed <= 4 && !HasFailure(); ++seed) {
    SCOPED_TRACE(seed);
    Rng rng(seed);
    for (int round = 0; round < 8 && !win && !HasFailure(); ++round) Storm(rng);
    // Whatever the storm has left is now lifted off one by one, which works for a vehicle with no
    // way out as well. The limit ends the loop if lifts stop clearing the board.
    for (int lift = 0; lift < 60 && !win && !HasFailure(); ++lift) {
      Touch(rng.Pick(Oracle::GetCrashMap()).vehicle->GetCoord(), "Hud/Booster1");
      ComeToRest();
    }
    EXPECT_TRUE(win);
    Restart();
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, BoosterStormTest, ::testing::Values(kRoadElements, kSpecialVehicles),
                         [](const auto& info) { return info.index == 0 ? "RoadElements" : "SpecialVehicles"; });

}  // namespace
}  // namespace lark::gameplay
