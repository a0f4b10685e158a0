/*
 * Gives each road cell a shape and then an axis, in one pass over the grid. The shape comes from
 * the road name or the count of neighbouring roads, the axis from the shape together with the open
 * sides or the cell's rotation. The space off the board counts as no road for the shape but as
 * road for the axis.
 */
#include "gameplay/board/road_types.h"

#include <fmt/format.h>

#include <algorithm>

namespace lark::gameplay {
namespace {

// With this many road cells around it, a three-way cell is a lane of a wide road and no junction.
constexpr int kWideRoadCount = 5;

// RoadSides fills these and IsHorizontal unpacks them by position, so the order must match in
// both.
struct Sides {
  bool left, right, down, up;
};

Sides RoadSides(const Grid& grid, Coord coord, bool isOffBoardRoad) {
  const auto isRoad = [&](Coord step) {
    return grid.Contains(coord + step) ? grid.IsRoad(coord + step) : isOffBoardRoad;
  };
  return {isRoad({-1, 0}), isRoad({1, 0}), isRoad({0, -1}), isRoad({0, 1})};
}

[[noreturn]] void ThrowInvalidRoad(Coord coord) {
  throw LevelError(fmt::format("Invalid road for {} {}", coord.x, coord.y));
}

RoadType GetRoadType(const Grid& grid, const Cell& cell) {
  if (cell.roadName == "R1") return RoadType::RoadLine;
  if (cell.roadName == "T" || cell.roadName == "T1") return RoadType::ThreeToDoubleLane;
  const Sides sides = RoadSides(grid, cell.coord, false);
  switch (GetNeighborRoadCount(grid, cell.coord)) {
    case 1:
      return grid.IsEdge(cell.coord) ? RoadType::Straight : RoadType::RoadEnd;
    case 2:
      return sides.left == sides.right ? RoadType::Straight : RoadType::Corner;
    case 3:
      // Three neighbours and one diagonal make 4, a junction. With two diagonals the count is 5, a
      // lane.
      return GetExtendedRoadCount(grid, cell.coord) < kWideRoadCount ? RoadType::ThreeLane : RoadType::RoadLineNoMid;
    case 4:
      return RoadType::FourLane;
    default:
      ThrowInvalidRoad(cell.coord);
  }
}

bool IsHorizontal(const Grid& grid, const Cell& cell) {
  const auto [left, right, down, up] = RoadSides(grid, cell.coord, true);  // Roads run on past the edge.
  switch (cell.roadType) {
    case RoadType::Straight:
      // A cell on the left edge with its one road on the right passes, since the side off the
      // board counts as road.
      if (!(left && right) && !(down && up)) ThrowInvalidRoad(cell.coord);
      return left && right;
    case RoadType::RoadLine:
    case RoadType::RoadLineNoMid:
      return cell.rotation == 0 || cell.rotation == 4;
    case RoadType::ThreeLane:
    case RoadType::ThreeToDoubleLane:
      return left && right;
    case RoadType::FourLane:
      return false;
    case RoadType::Corner:
      // Away from the edges, up-left and down-right bends are horizontal, up-right and down-left
      // ones vertical.
      return up ? left : right;
    case RoadType::RoadEnd:
      return left || right;
  }
  ThrowInvalidRoad(cell.coord);
}

}  // namespace

void AssignRoadTypes(Grid& grid) {
  for (Cell& cell : grid.Cells()) {
    if (!cell.IsRoad()) continue;
    // The axis is worked out from the type just stored, so this must come first. No neighbour's
    // type is read, so the order of the cells does not matter.
    cell.roadType = GetRoadType(grid, cell);
    cell.roadDirection = IsHorizontal(grid, cell) ? RoadDirection::Horizontal : RoadDirection::Vertical;
  }
}

int GetNeighborRoadCount(const Grid& grid, Coord coord) {
  return static_cast<int>(
      std::ranges::count_if(kAlignments, [&](VehicleAlignment side) { return grid.IsRoad(coord + StepOf(side)); }));
}

int GetExtendedRoadCount(const Grid& grid, Coord coord) {
  constexpr std::array<Coord, 4> kDiagonals = {{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
  return GetNeighborRoadCount(grid, coord) +
         static_cast<int>(std::ranges::count_if(kDiagonals, [&](Coord step) { return grid.IsRoad(coord + step); }));
}

}  // namespace lark::gameplay
