/*
 * Plays a level by its rules: a tap is predicted, carried out and charged. The grid holds the
 * board and _movers the vehicles still on it with their routes, so whatever moves or removes a
 * vehicle must update both. Tap asks Predict first and then calls Hold, Leave or Swap; the first
 * two go through Drive, which notes in _waves who had to go before whom. Bombs tick after the
 * move, and full transporters leave last.
 */
#include "tools/levels/puzzle.h"

#include "gameplay/board/stuck.h"

namespace lark::tools::levels {
namespace {

// Added for each bomb that runs out, on top of the 1 for the tap.
constexpr int kBlastCost = 2;

}  // namespace

Puzzle::Puzzle(const LevelFile& level) : _grid(level), _partners(ConnectPresses(level)) {
  for (const Cell& cell : _grid.Cells()) {
    if (cell.hasVehicle)
      _movers.push_back({cell.vehicleType, GenerateRouteUntilRoadEnd(_grid, cell), cell.bombCountdown});
  }
}

// Matches heads only, so a vehicle's other cells find nothing. The pointer holds until _movers
// changes.
const Puzzle::Mover* Puzzle::MoverAt(Coord head) const {
  const auto found = std::ranges::find(_movers, head, &Mover::Head);
  return found == _movers.end() ? nullptr : &*found;
}

std::vector<Coord> Puzzle::Switches() const {
  std::vector<Coord> switches;
  for (const auto& [press, partner] : _partners) {
    if (_grid.At(press).isPressRaised) switches.push_back(press);
  }
  for (const CarJumperElementData& jumper : _grid.carJumpers) {
    if (!jumper.cells.empty() && JumperAt(jumper.cells.front())) switches.push_back(jumper.cells.front());
  }
  return switches;
}

// Also null when neither target holds a vehicle's head, as there would be nothing to swap. One
// vehicle is enough.
const CarJumperElementData* Puzzle::JumperAt(Coord button) const {
  for (const CarJumperElementData& jumper : _grid.carJumpers) {
    if (!jumper.targetCell2 || !std::ranges::count(jumper.cells, button)) continue;
    if (MoverAt(*jumper.targetCell1) || MoverAt(*jumper.targetCell2)) return &jumper;
  }
  return nullptr;
}

// A held vehicle stands on a stop, which would hold it again at each tap if it were not ignored.
Blocker Puzzle::FirstBlocker(const Mover& mover) const {
  return FindFirstBlocker(_grid, mover.route, {.ignoredStop = mover.Head()});
}

bool Puzzle::IsCarrierOf(Coord carrier, const Mover& car) const {
  const Cell& cell = _grid.At(carrier);
  return car.type == VehicleType::TransporterCar && cell.hasVehicle && cell.vehicleType == VehicleType::Transporter &&
         cell.vehicleGroupID == _grid.At(car.Head()).vehicleGroupID;
}

Puzzle::Outcome Puzzle::Predict(Coord cell) const {
  if (const Mover* mover = MoverAt(cell)) {
    // A transporter refuses every tap, because SendOffTransporters lets it go.
    const bool isLocked = mover->type == VehicleType::Transporter ||
                          (mover->type == VehicleType::ChargeCar && mover->load < kChargesPerCar);
    return isLocked ? Outcome::Refused : PredictDrive(*mover);
  }
  return _grid.At(cell).isPressRaised || JumperAt(cell) ? Outcome::Switches : Outcome::Refused;
}

Puzzle::Outcome Puzzle::PredictDrive(const Mover& mover) const {
  const Blocker first = FirstBlocker(mover);
  if (first.type == TileType::Empty) return Outcome::Leaves;
  if (first.type == TileType::Stop) return Outcome::IsHeld;
  if (first.type == TileType::Vehicle) return IsCarrierOf(first.coord, mover) ? Outcome::Leaves : Outcome::Crashes;
  // Something other than a vehicle or a stop came first, so now the whole route counts: a vehicle
  // beyond a stone means a crash even for a driver that can carry the stone.
  const RouteBlockers all = FindBlockers(_grid, mover.route);
  const bool isClear =
      all.vehicles.empty() && all.raisedPresses.empty() && all.obstacles.size() <= ObstaclesCarriedBy(mover.type);
  return isClear ? Outcome::Leaves : Outcome::Crashes;
}

std::span<const Coord> Puzzle::NextDrive(const Mover& mover) const {
  const Blocker first = FirstBlocker(mover);
  const std::span<const Coord> route = mover.route.coords;
  // A stop is driven onto, a vehicle is not: at index 4, the one gives five cells and the other
  // four.
  if (first.type == TileType::Stop) return route.first(first.routeIndex + 1);
  return first.type == TileType::Vehicle ? route.first(first.routeIndex) : route;
}

Puzzle::Outcome Puzzle::Tap(Coord cell) {
  const Outcome outcome = Predict(cell);
  if (outcome == Outcome::Refused) return outcome;
  // A crash is charged like a good move and ticks the bombs, but moves nothing. If one bomb runs
  // out on it, it costs 1 + 2 = 3.
  ++_cost;
  if (_grid.At(cell).isPressRaised) {
    FlipPresses(_grid, _partners, cell);  // The one move that bombs do not count.
  } else {
    // This may be the end when a jumper is tapped, but only Hold and Leave use it, and their
    // outcomes come from a vehicle.
    const auto mover = std::ranges::find(_movers, cell, &Mover::Head);
    if (outcome == Outcome::Switches) Swap(*JumperAt(cell));
    if (outcome == Outcome::IsHeld) Hold(*mover);
    if (outcome == Outcome::Leaves) Leave(*mover);
    // Comes after Leave, so a bomb on the vehicle that has just left no longer ticks.
    CountDownBombs();
  }
  SendOffTransporters();
  return outcome;
}

// What any drive does on its way: it follows those who stood there, and picks up charges and stones.
void Puzzle::Drive(Mover& mover) {
  const std::span<const Coord> drive = NextDrive(mover);
  // All waves on the way are gathered first, as the marks below need the final one. A vehicle of
  // wave 0 leaves a 1 where it stood; whoever drives over that has at least wave 1 and leaves a 2.
  for (const Coord coord : drive) {
    if (const auto left = _waves.find(coord); left != _waves.end()) mover.wave = std::max(mover.wave, left->second);
  }
  for (const Coord coord : drive) {
    Cell& cell = _grid.At(coord);
    if (std::exchange(cell.hasObstacle, false)) _waves[coord] = mover.wave + 1;
    if (cell.tileType != TileType::Charger) continue;
    const auto car = std::ranges::find_if(_movers, [](const Mover& other) {
      return other.type == VehicleType::ChargeCar && other.load < kChargesPerCar;
    });
    // With no car short of a charge the charger stays; otherwise it turns into road, so it serves
    // once.
    if (car == _movers.end()) continue;
    cell.tileType = TileType::Road;
    ++car->load;
    car->wave = std::max(car->wave, mover.wave + 1);
  }
  // The body is read from the grid, so Drive must run before the vehicle is moved or removed.
  for (const Coord coord : BodyOf(_grid.At(mover.Head()))) _waves[coord] = mover.wave + 1;
}

void Puzzle::Hold(Mover& mover) {
  Drive(mover);
  const Blocker stop = FirstBlocker(mover);
  _grid.MoveVehicle(mover.Head(), stop.coord, HeadingAt(mover.route, stop.routeIndex).ToAlignment());
  _grid.ReGenerateNeighbourMap();
  // The old route was still needed for the heading above; the new one needs the vehicle in place
  // and the neighbours rebuilt.
  mover.route = GenerateRouteUntilRoadEnd(_grid, _grid.At(stop.coord));

  std::vector<RoutedVehicle> vehicles;
  for (const Mover& other : _movers) vehicles.push_back({other.type, &other.route});
  // All held vehicles are asked again, since this move may have shut in one that was held earlier.
  for (const Mover& other : _movers) {
    if (_grid.At(other.Head()).tileType == TileType::Stop)
      _isStuck |= IsVehiclePathStuck(_grid, vehicles, other.Head());
  }
}

void Puzzle::Leave(Mover& mover) {
  Drive(mover);
  // The drive was predicted to succeed, so a vehicle ahead can only be the carrier. It is loaded
  // before Remove shifts the elements of _movers.
  if (const Blocker first = FirstBlocker(mover); first.type == TileType::Vehicle) {
    Mover& carrier = *std::ranges::find(_movers, first.coord, &Mover::Head);
    ++carrier.load;
    carrier.wave = std::max(carrier.wave, mover.wave + 1);
  }
  // Noted now, because after Remove the reference no longer means this vehicle.
  const bool wasBulldozer = mover.type == VehicleType::Bulldozer;
  Remove(mover);
  if (wasBulldozer && !std::ranges::count(_movers, VehicleType::Bulldozer, &Mover::type)) {
    for (Cell& cell : _grid.Cells()) cell.hasObstacle = false;
  }
}

void Puzzle::Remove(const Mover& mover) {
  _grid.At(mover.Head()).hasVehicle = false;
  // The index comes from the address, so mover must be the element itself, not a copy. References
  // from here to the end of the list are invalid afterwards.
  _movers.erase(_movers.begin() + (&mover - _movers.data()));
}

void Puzzle::Swap(const CarJumperElementData& jumper) {
  const Coord first = *jumper.targetCell1, second = *jumper.targetCell2;
  _grid.SwapVehicleData(first, second);
  _grid.ReGenerateNeighbourMap();
  for (Mover& mover : _movers) {
    // The grid is already swapped, so each route starts at the other target.
    if (!jumper.Lifts(mover.Head())) continue;
    mover.route = GenerateRouteAfterSwap(_grid, _grid.At(mover.Head() == first ? second : first));
  }
}

void Puzzle::SendOffTransporters() {
  const auto isReady = [this](const Mover& mover) {
    return mover.type == VehicleType::Transporter && mover.load == kCarsPerTransporter &&
           PredictDrive(mover) == Outcome::Leaves;
  };
  // Searches afresh each time, as Leave shifts the list and one departure may clear the way for
  // another. These departures cost nothing and tick no bombs.
  for (auto ready = std::ranges::find_if(_movers, isReady); ready != _movers.end();
       ready = std::ranges::find_if(_movers, isReady)) {
    Leave(*ready);
  }
}

void Puzzle::CountDownBombs() {
  for (Mover& mover : _movers) {
    // A count that has reached zero is passed over from then on, so each bomb is charged once.
    if (mover.countdown > 0 && --mover.countdown == 0) _cost += kBlastCost;
  }
}

// Two bytes for each cell: a head at (3, 7) adds 3 and 7. Cost, waves, loads and countdowns are
// left out, so positions that differ only in those share a key.
std::string Puzzle::Key() const {
  std::string key;
  const auto add = [&](Coord coord) { key += {static_cast<char>(coord.x), static_cast<char>(coord.y)}; };
  for (const Mover& mover : _movers) add(mover.Head());
  for (const Coord coord : Switches()) add(coord);
  return key;
}

}  // namespace lark::tools::levels
