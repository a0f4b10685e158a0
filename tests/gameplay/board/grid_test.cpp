/*
 * Boards here are drawn as text, turned into level files, parsed and built into a Grid, on which
 * routes and blockers are worked out. In a picture the bottom row is y 0, so expected coordinates
 * count from the lower left. A plus sign stacks two tiles in one cell, and braces carry a tile's
 * extra fields. The lookups of tile codes and yaws are checked without a grid.
 */
#include "gameplay/board/grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gameplay/board/blocking.h"
#include "support/board_picture.h"

namespace lark::gameplay {
namespace {

using test::LevelFromPicture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

Grid GridOf(std::string_view picture) { return Grid(LevelFile::Parse(LevelFromPicture(picture))); }

// The corners of the route of a picture's first vehicle, then the heading with which it leaves.
std::string RouteOf(std::string_view picture) {
  const Grid grid = GridOf(picture);
  // The result is used without a check, so a picture given here must hold a vehicle; with several,
  // the first in cell order is driven.
  const Route route = GenerateRouteUntilRoadEnd(grid, *std::ranges::find_if(grid.Cells(), &Cell::hasVehicle));
  std::string text;
  for (const Coord corner : route.coordsSimplified) text += corner.ToString() + " ";
  // The alignment's number picks the mark, in the order up, left, right, down; reordering that
  // enum would change what the tests read.
  return text + "^<>_"[static_cast<int>(route.straightDirection.ToAlignment())];
}

TEST(TileCode, NamesKindAndTurns) {
  using enum VehicleDirection;
  // A trailing digit can change the kind: BR is a bulldozer and BR1 a bomb car.
  const std::tuple<const char*, VehicleType, VehicleDirection> vehicles[] = {
      {"vul", VehicleType::Car, ULeft},
      {"BR1", VehicleType::BombCar, Right},
      {"BUL1", VehicleType::BombCar, ULeft},
      {"BR", VehicleType::Bulldozer, Right},
      {"TS", VehicleType::Truck, Straight},
      {"TS1", VehicleType::Transporter, Straight},
      {"TCUR", VehicleType::TransporterCar, URight},
      {"VTL", VehicleType::ThreeTurnCar, ThreeTurnLeft},
      {"VZR", VehicleType::ZigZagCar, ZigZagRight},
      {"PS1", VehicleType::PostTruck, Straight},
      {"CL", VehicleType::ChargeCar, Left},
      {"IS", VehicleType::IceTruck, Straight},
      {"TR", VehicleType::TramCar, Right},
      {"RUL", VehicleType::RoundaboutCar, ULeft}};
  for (const auto& [code, type, direction] : vehicles) {
    EXPECT_EQ(GetVehicleType(code), type) << code;
    EXPECT_EQ(GetVehicleDirection(code), direction) << code;
  }
  // One code can mean something to both lookups: RUL is a roundabout car above, and rul is a
  // Roundabout tile here. Codes that name no tile, such as PUL, give Empty.
  const std::pair<const char*, TileType> lookalikes[] = {
      {"T1", TileType::Road},       {"TL", TileType::TrafficLight}, {"C1", TileType::CarConstruction},
      {"C2", TileType::Charger},    {"PS", TileType::Pedestrian},   {"PUL", TileType::Empty},
      {"DR", TileType::Empty},      {"RS", TileType::Roundabout},   {"RAL", TileType::RailRoad},
      {"", TileType::Empty},        {"tl", TileType::TrafficLight}, {"Ral", TileType::RailRoad},
      {"rul", TileType::Roundabout}};
  for (const auto& [code, type] : lookalikes) EXPECT_EQ(GetTileType(code), type) << code;
}

TEST(TileCode, DiagonalYawsSnapToUpOrDown) {
  using enum VehicleAlignment;
  // Yaws outside one turn are wrapped: -90 counts as 270 and 460 as 100, which is nearest to
  // Right. A diagonal goes to the vertical side it leans to, 45 to Up and 135 to Down.
  for (const auto& [yaw, alignment] :
       {std::pair{45.f, Up}, {135.f, Down}, {315.f, Up}, {-90.f, Left}, {460.f, Right}}) {
    EXPECT_EQ(GetVehicleAlignment90(yaw), alignment) << yaw;
  }
}

TEST(LevelFile, BadFilesAreRefusedWithTheReason) {
  const std::string ring = "AR{up=red,down=blue,left=pink,right=purple}";
  const std::pair<std::string, const char*> cases[] = {
      {"{oops", "not a JSON object"},
      {R"({"W":3,"H":3})", "\"T\" is missing"},
      {R"({"W":2000000000,"H":2000000000,"T":[]})", "not 1 to 100"},
      {R"({"W":1e30,"H":1,"T":[]})", "\"W\" is not a whole number"},
      {R"({"W":2,"H":2,"T":[7]})", "is missing"},
      {R"({"W":2,"H":2,"T":[{"TN":"R","x":2,"y":0,"r":0}]})", "2,0 is off the board"},
      {R"({"W":2,"H":2,"T":[{"TN":"R","x":1,"y":0}]})", "Tile \"R\" at 1,0: \"r\" is missing"},
      {LevelFromPicture("# GS #"), "Unrecognized vehicle type from tile name: GS"},
      {LevelFromPicture("# TN #"), "Unrecognized vehicle type from tile name: TN"},
      {LevelFromPicture("# VS2 #"), "Unrecognized vehicle direction from tile name: VS2"},
      {LevelFromPicture("# VS{r=3} #"), "Couldn't find rotation"},
      {LevelFromPicture("# BS1 #"), "\"move_count\" is missing"},
      {LevelFromPicture("# # TL_{line_count=1}"), "Unknown light direction"},
      {LevelFromPicture("# # TL^{line_count=1}"), "off the board"},
      {LevelFromPicture("# # Landy11"), "no such prop"},
      {LevelFromPicture("# TCS>{group=1} TS1>{group=0}"), "no transporter"},
      {LevelFromPicture(". . .\n. # .\n. . ."), "Invalid road for 1 1"},
      {LevelFromPicture(". . .\n. AR{up=red,down=Red,left=pink,right=blue} .\n. . ."), "colour of its own"},
      {LevelFromPicture(". . . .\nRS>{color=green} . " + ring + " .\n. . . ."), "no \"green\" exit"},
      // The last corner lies off the line, so the two before it throw the tram back and forth.
      {LevelFromPicture("RAL{group=0,order=1} .\n# RAL{group=0,order=2}\nRAL{group=0,order=0} .\nTRS{group=0} ."),
       "never ends"},
  };
  for (const auto& [text, reason] : cases) {
    try {
      const Grid grid(LevelFile::Parse(text));
      // Following each vehicle is part of the check, so a refusal during routing counts as well as
      // one from parsing or building. An exception of another type is not caught below and fails
      // the test.
      for (const Cell& cell : grid.Cells()) {
        if (cell.hasVehicle) GenerateRouteUntilRoadEnd(grid, cell);
      }
      ADD_FAILURE() << "Accepted " << text;
    } catch (const LevelError& error) {
      EXPECT_THAT(error.what(), HasSubstr(reason));
    }
  }
}

TEST(LevelFile, WritesWhatItReads) {
  const LevelFile level =
      LevelFile::Parse(LevelFromPicture("BS1>{move_count=4}+CJC{car_jumper_index=0-2} HPS{group=1}"));
  const LevelFile again = LevelFile::Parse(level.ToText());
  // A field that ToText dropped would be missing from both texts compared below, so these two are
  // read back directly. The ids 0-2 are a list of two, not a range.
  EXPECT_EQ(again.tiles.at(0).moveCount, 4);
  EXPECT_THAT(again.tiles.at(1).carJumperIds, ElementsAre(0, 2));
  EXPECT_EQ(again.ToText(), level.ToText());
}

TEST(Grid, CarJumperLinksFollowTileOrder) {
  const Grid grid = GridOf(R"(
    CJ{car_jumper_index=0}     CJ{car_jumper_index=1}       .                          CJC{car_jumper_index=2}+VS
    VS+CJC{car_jumper_index=0} VS+CJC{car_jumper_index=0-1} VS+CJC{car_jumper_index=1} #)");
  // Cell 0,0 names jumper 0 alone, but 1,0 names both 0 and 1, and the link through it makes two.
  EXPECT_EQ(grid.GetConnectedCarJumpersForCell({0, 0}).size(), 2u);
  EXPECT_EQ(grid.carJumpers.at(1).targetCell1, (Coord{1, 0}));
  EXPECT_EQ(grid.carJumpers.at(1).targetCell2, (Coord{2, 0}));
  EXPECT_THAT(grid.carJumpers.at(2).cells, ElementsAre(Coord{3, 1})) << "a link laid before its car is a button cell";
}

TEST(Route, FollowsArrowsRingsRailsAndDetours) {
  const std::string ring = "AR{up=red,down=blue,left=pink,right=purple}";
  // The ring takes the 3 by 3 cells around 2,2, and the car comes in from below. A coloured car
  // takes the shorter way to its exit; blue is the side it came from, so it drives the whole ring.
  const auto roundabout = [&](const std::string& car) {
    return ". . # . .\n. . . . .\n# . " + ring + " . #\n. . . . .\n. . " + car + " . .";
  };
  // In the first picture the car heads up from 1,0, finds a street on its left at 1,1 and leaves
  // along it. In the last, C1 closes 0,2 and 1,2, so the car goes along row 1 to column 2 and then
  // up.
  const std::pair<std::string, const char*> cases[] = {
      {". # .\n# # #\n. VL^ .", "1,0 1,1 0,1 <"},
      {". # .\n. # #\n. VL^ .", "1,0 1,2 ^"},  // No street on that side.
      {". . .\n. # #\n. VS^ .", "1,0 1,1 ^"},  // Straight on over the scenery.
      {". . . . .\n# # # # #\n. # . # .\n. # . VUL^ .", "3,0 3,2 1,2 1,0 _"},
      {"# # # # #\n. R1> R1> # .\n. R1> R1> VUL^ .", "3,0 3,2 1,2 1,0 _"},  // The next lane is passed by.
      {". # . . .\n. # # # .\n. . . VZL^ .", "3,0 3,1 1,1 1,2 ^"},
      {roundabout("RS{color=Red}"), "2,0 2,1 1,1 1,3 2,3 2,4 ^"},  // A tie goes clockwise.
      {roundabout("RL{color=purple}"), "2,0 2,1 3,1 3,2 4,2 >"},
      {roundabout("RS{color=blue}"), "2,0 2,1 1,1 1,3 3,3 3,1 2,1 2,0 _"},
      {roundabout("VS"), "2,0 2,4 ^"},
      {". . # .\nRAL{group=0,order=0} # RAL{group=0,order=1} RAL{group=1,order=0}\nTRS{group=0} . . .",
       "0,0 0,1 3,1 >"},
      {"# # #\nC1> C1> #\n# # #\nVS # #", "0,0 0,1 2,1 2,3 ^"},
  };
  for (const auto& [picture, route] : cases) EXPECT_EQ(RouteOf(picture), route) << picture;
}

TEST(Route, TramInAStopGoesOnAtTheNearestCorner) {
  // The tram stands at 3,0, three cells from corner 0 at 0,0 and one from corner 1 at 4,0. It
  // joins the line at corner 1 and goes on to corner 2 at 4,2.
  EXPECT_EQ(RouteOf(R"(
    .                    . . .                .                    .
    .                    . . .                RAL{group=0,order=2} .
    .                    . . .                #                    .
    RAL{group=0,order=0} # # TRS>{group=0}+ST RAL{group=0,order=1} #)"),
            "3,0 4,0 4,2 ^");
}

TEST(Blocking, BodiesReachBehindTheirHeads) {
  Grid grid = GridOf(R"(
    .   . TS^ . . .   .            .
    .   . #   . . VS^ .            .
    VS> # #   O # #   HPS{group=0} ST)");
  const Route route = GenerateRouteUntilRoadEnd(grid, grid.At({0, 0}));
  const RouteBlockers blockers = FindBlockers(grid, route);
  // A vehicle is listed by its head. The truck at 2,2 points up and reaches back to 2,0, and the
  // car at 5,1 reaches 5,0, which puts both in the way along row 0.
  EXPECT_THAT(blockers.vehicles, ElementsAre(Coord{2, 2}, Coord{5, 1}));
  EXPECT_THAT(blockers.obstacles, ElementsAre(Coord{3, 0}));
  EXPECT_THAT(blockers.raisedPresses, ElementsAre(Coord{6, 0}));
  EXPECT_EQ(FindFirstBlocker(grid, route).routeIndex, 2u);

  // As blockers are removed or ignored, the next one along the row comes up: the obstacle at 3,0,
  // then the car at 5,1 and, with the three kinds switched off, the stop at 7,0.
  grid.At({2, 2}).hasVehicle = false;
  EXPECT_EQ(FindFirstBlocker(grid, route).type, TileType::Obstacle);
  EXPECT_EQ(FindFirstBlocker(grid, route, {.ignoredObstacle = Coord{3, 0}}).coord, (Coord{5, 1}));
  EXPECT_EQ(FindFirstBlocker(grid, route, {.vehicles = false, .obstacles = false, .presses = false}).type,
            TileType::Stop);
}

}  // namespace
}  // namespace lark::gameplay
