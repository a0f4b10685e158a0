/*
 * Follows the chain of what blocks what from one vehicle until something can move or the chain
 * closes. Each step takes the first blocker on a route and goes on to the vehicle there, the
 * bulldozers that meet the stones, or the cars a transporter waits for. The sets of vehicles
 * already met end the recursion and carry over between calls, so a search object serves one
 * question.
 */
#include "gameplay/board/stuck.h"

#include <algorithm>
#include <set>

#include "gameplay/board/blocking.h"

namespace lark::gameplay {
namespace {

using Mover = const RoutedVehicle*;

class StuckSearch {
 public:
  StuckSearch(const Grid& grid, std::span<const RoutedVehicle> vehicles) : _grid(grid), _vehicles(vehicles) {}

  Mover At(Coord head) const {
    const auto found = std::ranges::find(_vehicles, head, &RoutedVehicle::Head);
    return found == _vehicles.end() ? nullptr : &*found;
  }

  // A vehicle met a second time counts as stuck, which closes a ring: A waits for B, B for A, and
  // the second look at A answers true. A null vehicle is not stuck.
  bool IsStuck(Mover vehicle) { return vehicle && (!_checked.insert(vehicle).second || IsWayShut(vehicle)); }

 private:
  // `carried` are the stones that the vehicle, a bulldozer, takes along itself.
  bool IsWayShut(Mover vehicle, std::optional<Coord> carried = std::nullopt) {
    const Blocker blocker = FirstBlocker(vehicle, carried);
    if (blocker.type == TileType::Obstacle) {
      // A bulldozer takes one lot of stones along. At the second, another bulldozer must be able
      // to clear either lot.
      if (carried) return !CanAnotherClear(*carried, vehicle) && !CanAnotherClear(blocker.coord, vehicle);
      return AreStonesForGood(blocker.coord, vehicle);
    }
    const Mover other = blocker.type == TileType::Vehicle ? At(blocker.coord) : nullptr;
    // A car whose first blocker is its own transporter can reach it, so its way is open.
    if (!other || IsCarrierOf(other, vehicle)) return false;
    if (const std::vector<Mover> cars = CarsOf(other); !cars.empty()) {
      _checkedCars.clear();
      return std::ranges::all_of(cars, [&](Mover car) { return IsCargoStuck(car); });
    }
    return IsStuck(other);
  }

  bool AreStonesForGood(Coord stones, Mover vehicle) {
    for (const Mover bulldozer : BulldozersMeeting(stones)) {
      // The stones it meets first do not stop a bulldozer, so its way is tested again with them
      // left out.
      if (bulldozer == vehicle) return IsWayShut(vehicle, stones);
      if (HasFreeRoad(bulldozer)) return false;
    }
    return !CanAnotherClear(stones, vehicle);
  }

  bool CanAnotherClear(Coord stones, Mover vehicle) {
    return std::ranges::any_of(BulldozersMeeting(stones), [&](Mover bulldozer) {
      return bulldozer != vehicle && (HasFreeRoad(bulldozer) || !IsStuck(bulldozer));
    });
  }

  // The simpler check for a transporter's cars and for whatever blocks them.
  bool IsCargoStuck(Mover vehicle) {
    if (!_checkedCars.insert(vehicle).second) return true;
    const Blocker blocker = FirstBlocker(vehicle);
    if (blocker.type == TileType::Obstacle) {
      for (const Mover bulldozer : BulldozersMeeting(blocker.coord)) {
        if (bulldozer == vehicle) return IsWayShut(vehicle, blocker.coord);
        if (HasFreeRoad(bulldozer)) return false;
      }
      return true;
    }
    const Mover other = blocker.type == TileType::Vehicle ? At(blocker.coord) : nullptr;
    if (!other || IsCarrierOf(other, vehicle)) return false;
    // Another transporter that still waits for cars counts as stuck here, without a look at those
    // cars.
    return !CarsOf(other).empty() || IsCargoStuck(other);
  }

  Blocker FirstBlocker(Mover vehicle, std::optional<Coord> ignoredStones = std::nullopt) const {
    return FindFirstBlocker(_grid, *vehicle->route,
                            {.presses = false, .skipOwnBody = true, .ignoredObstacle = ignoredStones});
  }

  // Only vehicles count, so a bulldozer with nothing but stones ahead has a free road.
  bool HasFreeRoad(Mover vehicle) const { return FindBlockers(_grid, *vehicle->route).vehicles.empty(); }

  // Those whose first stones are these.
  std::vector<Mover> BulldozersMeeting(Coord stones) const {
    return Select([&](Mover vehicle) {
      if (vehicle->type != VehicleType::Bulldozer) return false;
      const std::vector<Coord> ahead = FindBlockers(_grid, *vehicle->route).obstacles;
      // With stones at A and then at B ahead, a bulldozer counts for A and not for B.
      return !ahead.empty() && ahead.front() == stones;
    });
  }

  bool IsCarrierOf(Mover carrier, Mover car) const {
    return carrier->type == VehicleType::Transporter && car->type == VehicleType::TransporterCar &&
           _grid.At(carrier->Head()).vehicleGroupID == _grid.At(car->Head()).vehicleGroupID;
  }

  // The cars that a transporter still waits for. Without any it is a vehicle like every other.
  std::vector<Mover> CarsOf(Mover carrier) const {
    return Select([&](Mover car) { return IsCarrierOf(carrier, car); });
  }

  std::vector<Mover> Select(auto&& qualifies) const {
    std::vector<Mover> chosen;
    for (const RoutedVehicle& vehicle : _vehicles) {
      // The pointers lead into the caller's span and vehicles are told apart by address, so the
      // span must stay unchanged during a search.
      if (qualifies(&vehicle)) chosen.push_back(&vehicle);
    }
    return chosen;
  }

  const Grid& _grid;
  std::span<const RoutedVehicle> _vehicles;
  std::set<Mover> _checked;
  std::set<Mover> _checkedCars;
};

}  // namespace

// A head where no vehicle starts gives false. A transporter asked about here is judged by its own
// way, not by its cars.
bool IsVehiclePathStuck(const Grid& grid, std::span<const RoutedVehicle> vehicles, Coord head) {
  StuckSearch search(grid, vehicles);
  return search.IsStuck(search.At(head));
}

}  // namespace lark::gameplay
