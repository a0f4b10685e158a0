// The way a vehicle takes from its cell until it leaves the grid or the road ends: its arrow's turns at the first
// places that allow them, round a roundabout to its colour, along its rails, and past construction areas. A route
// ignores whatever stands on it; blocking.h tells what does.
#pragma once

#include <span>
#include <vector>

#include "gameplay/board/grid.h"

namespace lark::gameplay {

struct Route {
  std::vector<Coord> coords;            // From the vehicle's own cell to the last road cell.
  std::vector<Coord> coordsSimplified;  // The start, every corner and the end.
  Coord straightDirection;              // The heading after the last cell.

  bool Contains(Coord coord) const;
};

// The route of the vehicle that the cell describes. Throws LevelError for a route that cannot be driven.
Route GenerateRouteUntilRoadEnd(const Grid& grid, const Cell& start);

// The same for a vehicle that a car jumper has set down. A tram has left its rails by then.
Route GenerateRouteAfterSwap(const Grid& grid, Cell start);

// The headings after each turn of an arrow, for a vehicle that starts with this facing.
std::vector<VehicleAlignment> GetTurnDirections(VehicleDirection direction, VehicleAlignment facing);

// Whether a vehicle can turn into the cell with this heading.
bool CanTurn(const Grid& grid, Coord into, Coord heading);

// The coordinates without those that lie on one line with both their neighbours.
std::vector<Coord> GenerateSimplifiedRoute(std::span<const Coord> coords);

}  // namespace lark::gameplay
