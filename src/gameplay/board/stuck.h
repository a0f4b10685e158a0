// Whether a vehicle can never leave, read from the grid alone. It is stuck when its way runs into a vehicle that is
// stuck itself (a ring of vehicles that block each other is), into stones that no bulldozer can get to, or into a
// transporter that none of its cars can reach. Presses are no hindrance, car jumpers no help, and a free stop ahead
// counts as a way out.
#pragma once

#include <span>

#include "gameplay/board/route.h"

namespace lark::gameplay {

// A vehicle still in play. It stands on the first cell of its route.
struct RoutedVehicle {
  VehicleType type;
  const Route* route;

  Coord Head() const { return route->coords.front(); }
};

// `vehicles` are all that are in play, and `head` is the cell of one of them. The grid's tail marks must be up to date.
bool IsVehiclePathStuck(const Grid& grid, std::span<const RoutedVehicle> vehicles, Coord head);

}  // namespace lark::gameplay
