// What stands on a route, read from the grid alone. The Oracle builds its predictions on these, and so can a solver.
// A vehicle is named by its head cell; the driver is the one on the route's first cell and never blocks itself.
#pragma once

#include <optional>
#include <vector>

#include "gameplay/board/route.h"

namespace lark::gameplay {

// The head cell of the vehicle, other than the driver, whose body covers this cell.
std::optional<Coord> VehicleCovering(const Grid& grid, const Cell& cell, Coord driver);

// Everything that stands on a route, in route order. Each vehicle is listed once.
struct RouteBlockers {
  std::vector<Coord> vehicles;
  std::vector<Coord> obstacles;
  std::vector<Coord> raisedPresses;
};
RouteBlockers FindBlockers(const Grid& grid, const Route& route);

// Which things FindFirstBlocker looks for.
struct BlockerQuery {
  bool vehicles = true;
  bool obstacles = true;
  bool stops = true;
  bool presses = true;
  bool skipOwnBody = false;  // Looks at nothing on the cells that the driver covers.
  std::optional<Coord> ignoredStop;
  std::optional<Coord> ignoredObstacle;
};

struct Blocker {
  TileType type = TileType::Empty;  // Vehicle, Obstacle, Stop or Press; Empty when the way is free.
  Coord coord;                      // Its cell, which for a vehicle is the head cell.
  size_t routeIndex = 0;            // Where the route meets it, or the route's length.
};
Blocker FindFirstBlocker(const Grid& grid, const Route& route, const BlockerQuery& query = {});

// Whether a cell of the route is of this kind.
bool HasTileType(const Grid& grid, const Route& route, TileType type);

// How many stones a vehicle can meet on one drive without crashing.
constexpr size_t ObstaclesCarriedBy(VehicleType type) { return type == VehicleType::Bulldozer ? 1 : 0; }

}  // namespace lark::gameplay
