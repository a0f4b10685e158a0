// The game's board vocabulary, and the few questions about it that every part of the level tool asks.
#pragma once

#include <algorithm>
#include <set>
#include <vector>

#include "gameplay/board/blocking.h"
#include "gameplay/board/road_types.h"

namespace lark::tools::levels {

using namespace gameplay;

constexpr Coord Across(Coord step) { return {step.y, step.x}; }

inline bool IsVehicle(const Tile& tile) {
  return tile.Type() == TileType::Vehicle || tile.Type() == TileType::Roundabout;
}

// The head cell first.
inline std::vector<Coord> BodyOf(const Cell& head) {
  std::vector<Coord> body;
  for (int i = 0; i <= TailLength(head.vehicleType); ++i)
    body.push_back(head.coord - StepOf(head.vehicleAlignment) * i);
  return body;
}

// Whether the cell is a piece of street, or of a lane, that runs along this step and has no side road.
inline bool RunsAlong(const Grid& grid, Coord coord, Coord step) {
  if (!grid.IsRoad(coord)) return false;
  const Cell& cell = grid.At(coord);
  return (cell.roadType == RoadType::Straight || cell.roadType == RoadType::RoadLine) &&
         cell.IsVerticalRoad() == step.IsVertical();
}

inline bool LeavesTheBoard(const Grid& grid, const Route& route) {
  return !grid.Contains(route.coords.back() + route.straightDirection);
}

// The heading with which a route comes to its cell of that index, which is at least 1.
inline Coord HeadingAt(const Route& route, size_t index) { return route.coords.at(index) - route.coords.at(index - 1); }

// Takes out of `cells` those that are joined, side by side, to the first of them, and answers them.
inline std::set<Coord> TakeJoined(std::set<Coord>& cells) {
  std::set<Coord> joined;
  for (std::vector<Coord> open{*cells.begin()}; !open.empty();) {
    const Coord at = open.back();
    open.pop_back();
    if (!cells.erase(at)) continue;
    joined.insert(at);
    for (const VehicleAlignment side : kAlignments) open.push_back(at + StepOf(side));
  }
  return joined;
}

}  // namespace lark::tools::levels
