/*
 * Walks a route cell by cell and reports what stands on it, either everything or the first thing
 * that the query asks for. Both walks find vehicles through VehicleCovering, which turns a covered
 * cell into the head cell of the vehicle there. Nothing here changes the grid.
 */
#include "gameplay/board/blocking.h"

#include <algorithm>

namespace lark::gameplay {

std::optional<Coord> VehicleCovering(const Grid& grid, const Cell& cell, Coord driver) {
  // A head standing on the cell wins over a body that reaches into it.
  const std::optional<Coord> head = cell.hasVehicle ? cell.coord : cell.neighborWhoseColliderIsInThisCell;
  if (!head || *head == driver || !grid.At(*head).hasVehicle) return std::nullopt;
  return head;
}

RouteBlockers FindBlockers(const Grid& grid, const Route& route) {
  RouteBlockers blockers;
  // The first cell is the driver's own, so the walk starts after it; an empty route gives empty
  // lists.
  for (size_t i = 1; i < route.coords.size(); ++i) {
    const Cell& cell = grid.At(route.coords[i]);
    const auto head = VehicleCovering(grid, cell, route.coords.front());
    if (head && std::ranges::find(blockers.vehicles, *head) == blockers.vehicles.end())
      blockers.vehicles.push_back(*head);
    if (cell.hasObstacle) blockers.obstacles.push_back(cell.coord);
    if (cell.isPressRaised) blockers.raisedPresses.push_back(cell.coord);
  }
  return blockers;
}

Blocker FindFirstBlocker(const Grid& grid, const Route& route, const BlockerQuery& query) {
  for (size_t i = 0; i < route.coords.size(); ++i) {
    const Coord driver = route.coords.front();
    const Coord at = route.coords[i];
    const Cell& cell = grid.At(at);
    if (query.skipOwnBody && (at == driver || (!cell.hasVehicle && cell.neighborWhoseColliderIsInThisCell == driver))) {
      continue;
    }
    // The order of these tests settles what is reported when one cell holds several things: a
    // vehicle, then stones, then a stop or a press.
    if (const auto head = VehicleCovering(grid, cell, driver); head && query.vehicles)
      return {TileType::Vehicle, *head, i};
    if (query.obstacles && cell.hasObstacle && at != query.ignoredObstacle) return {TileType::Obstacle, at, i};
    if (query.stops && cell.tileType == TileType::Stop && at != query.ignoredStop) return {TileType::Stop, at, i};
    if (query.presses && cell.tileType == TileType::Press && cell.isPressRaised) return {TileType::Press, at, i};
  }
  return {.routeIndex = route.coords.size()};
}

bool HasTileType(const Grid& grid, const Route& route, TileType type) {
  return std::ranges::any_of(route.coords, [&](Coord coord) { return grid.At(coord).tileType == type; });
}

}  // namespace lark::gameplay
