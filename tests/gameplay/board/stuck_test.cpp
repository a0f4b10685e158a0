/*
 * Turns a picture of a board into a grid, gives each vehicle on it its route to the end of the
 * road, and asks IsVehiclePathStuck about the one that stands on a stop. The table pairs pictures
 * that differ in little, so that each rule shows in a changed verdict.
 */
#include "gameplay/board/stuck.h"

#include <gtest/gtest.h>

#include <deque>

#include "support/board_picture.h"

namespace lark::gameplay {
namespace {

// The verdict on the first vehicle that stands on a stop.
bool IsHeldVehicleStuck(std::string_view picture) {
  const Grid grid(LevelFile::Parse(test::LevelFromPicture(picture)));
  // The vehicles keep pointers to these routes. A deque leaves its elements where they are when it
  // grows at the end; a vector would move them and leave the pointers dangling.
  std::deque<Route> routes;
  std::vector<RoutedVehicle> vehicles;
  for (const Cell& cell : grid.Cells()) {
    if (cell.hasVehicle)
      vehicles.push_back({cell.vehicleType, &routes.emplace_back(GenerateRouteUntilRoadEnd(grid, cell))});
  }
  // The result is dereferenced unchecked, so a picture must have a vehicle on a stop.
  const auto held = std::ranges::find_if(
      grid.Cells(), [](const Cell& cell) { return cell.hasVehicle && cell.tileType == TileType::Stop; });
  return IsVehiclePathStuck(grid, vehicles, held->coord);
}

TEST(Stuck, FollowsWhatBlocksAHeldVehicle) {
  // A vehicle is stuck only if nothing can ever clear its way. One bulldozer removes one heap: "O
  // O" ahead of it is stuck, until a second bulldozer can reach the other heap.
  const std::tuple<const char*, bool, const char*> cases[] = {
      {"a free road", false, "# VS>+ST # #"},
      {"a car that can go", false, "# VS>+ST # VS> #"},
      {"a press", false, "# VS>+ST HPS{group=0} #"},
      {"a free stop first", false, "# VS>+ST ST O"},
      {"head on", true, "# VS>+ST # VS< #"},
      {"stones, through another car", true, "# VS>+ST # VS> O"},
      {"a bulldozer can reach the stones", false, ". . # \n # VS>+ST O \n . . BS^ \n . . #"},
      {"the bulldozer waits for a car that can go", false, ". . VS^ \n . . # \n # VS>+ST O \n . . BS^ \n . . #"},
      {"the bulldozer waits behind it", true, "# BS> # VS>+ST O"},
      {"its own stones", false, "# BS>+ST O #"},
      {"two heaps for one bulldozer", true, "# BS>+ST O O"},
      {"another bulldozer takes the second heap", false, ". . . # \n # BS>+ST O O \n . . . BS^ \n . . . #"},
      {"its own transporter", false, "# TCS>{group=0}+ST # # TS1>{group=0} O"},
      {"a transporter that its car can reach", false,
       ". . TS1^{group=0} \n # VS>+ST # \n . . # \n . . TCS^{group=0} \n . . #"},
      {"a transporter whose car waits behind it", true, "# TCS>{group=0} # VS>+ST # # TS1>{group=0}"},
      {"a loaded transporter behind a car that can go", false, "# VS>+ST # # TS1>{group=0} # VS>"},
      {"a loaded transporter behind stones", true, "# VS>+ST # # TS1>{group=0} O"},
  };
  for (const auto& [name, isStuck, picture] : cases) EXPECT_EQ(IsHeldVehicleStuck(picture), isStuck) << name;
}

}  // namespace
}  // namespace lark::gameplay
