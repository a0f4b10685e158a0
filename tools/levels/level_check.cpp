/*
 * Tests a level against the rules of a shipped level and returns its faults as text. CheckLevel
 * builds an Inspector, which sets up a Puzzle from the level and then walks the tiles in file
 * order, sending each to the checks for its type. The checks report through Expect, which adds to
 * one shared list and names the tile in hand, so that tile has to be set first. Only a list that
 * is still empty after the walk leads on to the solver and the budget. A LevelError on the way
 * replaces the whole list.
 */
#include "tools/levels/level_check.h"

#include <fmt/format.h>

#include <set>

#include "tools/levels/solver.h"

namespace lark::tools::levels {
namespace {

constexpr std::array kExitColors = {"red", "purple", "blue", "pink"};

class Inspector {
 public:
  // _grid refers into _puzzle, so _puzzle must be declared, and with it built, before _grid. A
  // copy of an Inspector would still look at the grid of the one it was copied from.
  explicit Inspector(const LevelFile& level) : _level(level), _puzzle(level), _grid(_puzzle.GetGrid()) {}

  // Runs on a temporary only, because it gives its list away at the end.
  std::vector<std::string> Inspect() && {
    for (const Tile& tile : _level.tiles) {
      _tile = &tile;
      CheckTile(tile);
    }
    // A puzzle that is won before the first tap has no vehicle to drive out. The fault belongs to
    // no tile, so it goes around Expect.
    if (_puzzle.IsWon()) _faults.push_back("A level needs a vehicle");
    // The search for a solution comes last, so a budget fault never stands beside the fault of a
    // tile.
    if (_faults.empty()) CheckBudget();
    return std::move(_faults);
  }

 private:
  // Of the tile in hand.
  void Expect(bool isKept, std::string_view rule) {
    if (!isKept) _faults.push_back(fmt::format("Tile \"{}\" at {}: {}", _tile->code, _tile->coord.ToString(), rule));
  }

  // Counts tiles of the file, not cells of the grid: two tiles on one cell count as two.
  int CountTiles(auto&& matches) const { return static_cast<int>(std::ranges::count_if(_level.tiles, matches)); }
  int CountVehicles(VehicleType type) const {
    return static_cast<int>(std::ranges::count(_puzzle.Movers(), type, &Puzzle::Mover::type));
  }
  // hasVehicle alone would miss a cell that only the collider of a neighbor's vehicle reaches
  // into.
  bool IsCovered(Coord coord) const {
    return _grid.At(coord).hasVehicle || _grid.At(coord).neighborWhoseColliderIsInThisCell;
  }

  void CheckTile(const Tile& tile) {
    Expect(tile.Type() != TileType::Empty, "the code means nothing");
    // No return here, because a stop or a jumper's tile has to pass the road rules as well as its
    // own below.
    if (IsRoad(tile.Type())) CheckRoad(tile);
    if (IsVehicle(tile)) return CheckVehicle(tile);
    switch (tile.Type()) {
      case TileType::Stop:
        return CheckStop(tile);
      case TileType::TrafficLight:
        return Expect(std::ranges::all_of(tile.LightCells(), [&](Coord coord) { return _grid.IsRoad(coord); }),
                      "a light must cover road");
      case TileType::Pedestrian:
        return CheckPedestrian(tile);
      case TileType::Press:
        return CheckPress(tile);
      case TileType::CarConstruction:
        return CheckRoadWorks(tile);
      case TileType::AllRoundabout:
        return CheckRoundabout(tile);
      case TileType::CarJumper:
      case TileType::CarJumperCar:
        return CheckJumper(tile);
      // The tile counts itself, so 1 means that it has no twin. Two corners with different codes
      // may share the cell.
      case TileType::RailRoad:
        return Expect(
            CountTiles([&](const Tile& other) { return other.coord == tile.coord && other.code == tile.code; }) == 1,
            "a cell takes one rail corner");
      default:
        return;
    }
  }

  void CheckRoad(const Tile& tile) {
    Expect(_grid.IsRoad(tile.coord), "a later tile that is no road cuts the road here");
    // Only a dead end on the border is tested. It passes if some side has road one step behind and
    // no board one step ahead. An end in the left column whose road comes from the right passes.
    // An end halfway along the bottom row whose road comes from the right fails, because the step
    // to the left is still on the board.
    if (_grid.IsEdge(tile.coord) && GetNeighborRoadCount(_grid, tile.coord) == 1) {
      const auto pointsOut = [&](VehicleAlignment side) {
        return _grid.IsRoad(tile.coord - StepOf(side)) && !_grid.Contains(tile.coord + StepOf(side));
      };
      Expect(std::ranges::any_of(kAlignments, pointsOut), "a road that ends on the border must point off the board");
    }
    // Tiles lie in one array in file order, so a lower address means an earlier tile. This holds
    // only while the checks get references into _level.tiles and not copies.
    const auto comesFirst = [&](const Tile& other) {
      return IsVehicle(other) && other.coord == tile.coord && &other < &tile;
    };
    if (tile.Type() == TileType::Road) Expect(CountTiles(comesFirst) == 0, "a road tile must come before its vehicle");
    if (tile.Type() == TileType::CarJumperCar || (tile.Type() == TileType::Stop && _grid.At(tile.coord).hasVehicle)) {
      Expect(CountTiles(comesFirst) == 1, "it must come after its vehicle");
    }
  }

  void CheckVehicle(const Tile& tile) {
    const Cell& cell = _grid.At(tile.coord);
    for (const Coord coord : BodyOf(cell)) {
      Expect(_grid.IsRoad(coord), "the tail must be on road");
      // _parked grows over the whole walk, so an overlap is reported at the later of the two
      // vehicles.
      Expect(_parked.insert(coord).second, "two bodies overlap");
    }
    const Route& route = _puzzle.MoverAt(tile.coord)->route;
    Expect(!HasTileType(_grid, route, TileType::CarConstruction), "the route runs through road works");
    Expect(LeavesTheBoard(_grid, route), "the route must leave the board by road");
    CheckKind(tile, cell, route);
  }

  // The rules that differ by kind of vehicle. Those that count over the whole level are tested
  // again at each vehicle they concern, so two ice trucks give two faults.
  void CheckKind(const Tile& tile, const Cell& cell, const Route& route) {
    const auto ofGroup = [&](VehicleType type) {
      return std::ranges::count_if(_grid.Cells(), [&](const Cell& other) {
        return other.vehicleType == type && other.vehicleGroupID == tile.group;
      });
    };
    switch (cell.vehicleType) {
      case VehicleType::Bulldozer:
        return Expect(FindBlockers(_grid, route).obstacles.size() <= 1, "a bulldozer's route takes one pile of stones");
      case VehicleType::BombCar:
        return Expect(tile.moveCount >= 1, "a bomb's countdown starts at 1 or more");
      case VehicleType::IceTruck:
        return Expect(CountVehicles(VehicleType::IceTruck) == 1, "a level takes one ice truck");
      // Chargers are not matched to cars; only the totals must agree. Two charge cars need 2 *
      // kChargesPerCar chargers between them.
      case VehicleType::ChargeCar:
        return Expect(CountTiles([](const Tile& other) { return other.Type() == TileType::Charger; }) ==
                          kChargesPerCar * CountVehicles(VehicleType::ChargeCar),
                      "each charge car needs three chargers");
      case VehicleType::Transporter:
        return Expect(ofGroup(VehicleType::TransporterCar) == kCarsPerTransporter, "a transporter needs three cars");
      // Other vehicles may block the route too. It is enough that one of the blockers is the
      // transporter of the same group.
      case VehicleType::TransporterCar:
        return Expect(std::ranges::any_of(FindBlockers(_grid, route).vehicles,
                                          [&](Coord head) {
                                            const Cell& other = _grid.At(head);
                                            return other.vehicleType == VehicleType::Transporter &&
                                                   other.vehicleGroupID == tile.group;
                                          }),
                      "the route must lead into its transporter");
      case VehicleType::TramCar:
        Expect(cell.vehicleDirection == VehicleDirection::Straight, "a tram is written \"TRS\"");
        // Corners of other groups are let through, so several lines can share a board.
        return Expect(std::ranges::all_of(_grid.railCorners,
                                          [&](const RailCorner& corner) {
                                            return corner.group != tile.group || route.Contains(corner.coord);
                                          }),
                      "the route must pass every corner of its line");
      case VehicleType::PostTruck:
        return Expect(false, "a post truck belongs in a survivor stage");
      default:
        return;
    }
  }

  void CheckStop(const Tile& tile) {
    const Coord along = StepOf(GetVehicleAlignment(tile.rotation));
    Expect(RunsAlong(_grid, tile.coord, along), "a stop must lie along a straight road");
    const Cell& cell = _grid.At(tile.coord);
    // The cell behind the stop, always on the side of the lower coordinate. For a stop at (4, 2)
    // on a horizontal road it is (3, 2).
    const Coord back = along.IsVertical() ? Coord{0, -1} : Coord{-1, 0};
    // The car must face away from that cell. At (4, 2) a car facing right passes. One facing left
    // does not, and since it covers the stop, isClear fails as well.
    const bool startsHeld = cell.hasVehicle && StepOf(Opposite(cell.vehicleAlignment)) == back;
    // Contains goes first, so that a stop on the border never asks the grid for a cell off the
    // board.
    const bool isClear = !IsCovered(tile.coord) && !(_grid.Contains(tile.coord + back) && IsCovered(tile.coord + back));
    Expect(startsHeld || isClear, "only a car that starts held, facing up or right, may stand at a stop");
  }

  void CheckPedestrian(const Tile& tile) {
    const auto count = [&](std::string_view code) {
      return CountTiles(
          [&](const Tile& other) { return other.code == code && other.pedestrianId == tile.pedestrianId; });
    };
    // Returning here matters: the lookup below is dereferenced without a test and needs a
    // pedestrian with this id.
    if (count("PS") != 1 || count("PE") != 1) return Expect(false, "a pedestrian needs one \"PS\" and one \"PE\"");
    const PedestrianData& walk = *std::ranges::find(_grid.pedestrians, tile.pedestrianId, &PedestrianData::id);
    if (walk.start.x != walk.end.x && walk.start.y != walk.end.y)
      return Expect(false, "a walk follows a row or a column");
    // A crossing cell is taken if it is covered, is a stop itself, or lies next to a stop in line
    // with that stop's road, where a held vehicle can reach. A stop at (4, 2) on a horizontal road
    // rules out (3, 2), (4, 2) and (5, 2).
    const auto isTaken = [&](Coord coord) {
      const auto holdsTail = [&](VehicleAlignment side) {
        const Cell* next = _grid.Find(coord + StepOf(side));
        return next && next->tileType == TileType::Stop && RunsAlong(_grid, next->coord, StepOf(side));
      };
      return IsCovered(coord) || _grid.At(coord).tileType == TileType::Stop ||
             std::ranges::any_of(kAlignments, holdsTail);
    };
    Expect(std::ranges::none_of(walk.Crossing(), isTaken), "a walk must miss parked and held vehicles");
  }

  void CheckPress(const Tile& tile) {
    // Only tiles of the same group count, so two pairs that share a number give 2 and fail.
    const auto count = [&](std::string_view code) {
      return CountTiles([&](const Tile& other) { return other.code == code && other.group == tile.group; });
    };
    Expect(tile.group >= 0 && count("HPS") == 1 && count("HPF") == 1, "a group needs one \"HPS\" and one \"HPF\"");
  }

  void CheckRoadWorks(const Tile& tile) {
    const Coord aside = StepOf(GetVehicleAlignment(tile.rotation));
    Expect(RunsAlong(_grid, tile.coord, Across(aside)), "the sign must point across the road");
    // For a sign at (3, 3) whose side step is (1, 0), the cells (4, 2), (4, 3) and (4, 4) must be
    // road, so that traffic can pass beside the works.
    const Coord beside = tile.coord + aside;
    Expect(_grid.IsRoad(beside) && _grid.IsRoad(beside + Across(aside)) && _grid.IsRoad(beside - Across(aside)),
           "the detour side must be road");
  }

  void CheckRoundabout(const Tile& tile) {
    const RoundaboutLayout& ring = *std::ranges::find(_grid.roundabouts, tile.coord, &RoundaboutLayout::center);
    Expect(std::ranges::all_of(kExitColors, [&](const char* color) { return ring.ExitOf(color).has_value(); }),
           "the sides must be red, purple, blue and pink");
    // The center's own tile is the 1. Any second tile on the center or the ring breaks the rule.
    Expect(CountTiles([&](const Tile& other) { return other.coord == tile.coord || ring.IsOnRing(other.coord); }) == 1,
           "no other tile may lie on a roundabout");
  }

  void CheckJumper(const Tile& tile) {
    for (const int id : tile.carJumperIds) {
      std::vector<const Cell*> cars;
      for (const Cell& cell : _grid.Cells()) {
        if (std::ranges::count(cell.pairIndex, id)) cars.push_back(&cell);
      }
      const bool hasButton = !std::ranges::find(_grid.carJumpers, id, &CarJumperElementData::id)->cells.empty();
      // Ends the check for all the tile's jumpers, since the tests below read cars[0] and cars[1].
      if (cars.size() != 2 || !hasButton) return Expect(false, "a jumper needs a button and exactly two cars");
      const auto canFly = [](const Cell* car) {
        return TailLength(car->vehicleType) == 1 && car->vehicleType != VehicleType::TramCar;
      };
      Expect(std::ranges::all_of(cars, canFly), "a jumper lifts no tram, truck or transporter");
      Expect(cars[0]->vehicleAlignment == cars[1]->vehicleAlignment, "a jumper's cars must face the same way");
    }
  }

  // Compares the cheapest known way to win with the budget. Without a solution it looks for the
  // vehicles to blame instead.
  void CheckBudget() {
    const std::optional<Solution> solution = Solve(_level);
    if (solution) {
      if (_level.moves == 0 || solution->cost <= _level.moves) return;
      return _faults.push_back(
          fmt::format("Every vehicle must leave within {} moves, and it takes {}", _level.moves, solution->cost));
    }
    // Plays on a copy and taps whatever can leave until nothing more can. The vehicles still there
    // are the ones that get a fault.
    Puzzle rest = _puzzle;
    const auto canLeave = [&](const Puzzle::Mover& mover) {
      return rest.Predict(mover.Head()) == Puzzle::Outcome::Leaves;
    };
    while (std::ranges::any_of(rest.Movers(), canLeave))
      rest.Tap(std::ranges::find_if(rest.Movers(), canLeave)->Head());
    for (const Tile& tile : _level.tiles) {
      // Expect names the tile in _tile, which still points at the last one of the earlier walk.
      _tile = &tile;
      Expect(!IsVehicle(tile) || !rest.MoverAt(tile.coord), "every vehicle must be able to leave");
    }
  }

  const LevelFile& _level;
  const Puzzle _puzzle;
  const Grid& _grid;
  const Tile* _tile = nullptr;
  std::set<Coord> _parked;
  std::vector<std::string> _faults;
};

}  // namespace

// A LevelError becomes the only fault, because the list gathered so far goes down with the
// Inspector. Other exceptions pass through to the caller.
std::vector<std::string> CheckLevel(const LevelFile& level) {
  try {
    return Inspector(level).Inspect();
  } catch (const LevelError& error) {
    return {error.what()};
  }
}

}  // namespace lark::tools::levels
