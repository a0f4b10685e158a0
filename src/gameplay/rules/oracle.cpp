/*
 * Keeps one entry for each registered vehicle with what blocks its route, and answers from these
 * entries whether a move will crash. Registering only creates a blank entry; GenerateCrashMaps
 * then fills all of them from the grid, and until it runs a new vehicle seems to have a free way.
 * Between rebuilds the Remove methods take single things out of the entries. The path queries read
 * the grid directly, and the hints combine them with the state of each vehicle. All methods are
 * static and share one state, most of which is replaced when a scene unloads.
 */
#include "gameplay/rules/oracle.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/logging/log.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/elements/stop.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

// What ends with the scene.
struct SceneState {
  CrashMap crashMap;
  std::vector<Ref<CarJumper>> carJumpers;
  std::vector<Ref<Vehicle>> frozenCars;
  std::vector<Ref<Transporter>> transporters;
  Event<Vehicle*, bool, bool> onMoveSpent;
  Event<> onAnyCrashStarting, onAnyVehicleCrash, onAnyCrashEnded, onCrashMapsChanged;
  Event<BoosterType, Vehicle*> onAnyMoveEndPreProcess, onAnyMoveEndProcess;
};

struct State {
  SceneState scene;
  // These two stay outside SceneState, so their subscribers survive the reset at the unload of a
  // scene.
  Event<> onAnyVehicleLeft, onMoveSuccess;
};

SceneState& Current() { return RunState<State>().scene; }

const Grid& GridOf(const Vehicle& vehicle) { return vehicle.Board().Data().grid; }

// The grid is a parameter, so the same code serves the real board and the trial copy in
// MapAfterSwap.
CrashMapEntry MakeEntry(const Ref<Vehicle>& vehicle, const Grid& grid, const Route& route) {
  const RouteBlockers blockers = FindBlockers(grid, route);
  CrashMapEntry entry{vehicle};
  for (const Coord head : blockers.vehicles) {
    const Ref<Vehicle>& other = grid.At(head).vehicle;
    // Vehicles that cannot be interacted with are left out here, while stones and raised presses
    // go in without a further test.
    if (other && other->IsVehicleInteractable()) entry.vehicles.push_back(other);
  }
  for (const Coord coord : blockers.obstacles) entry.obstacles.push_back(grid.At(coord).obstacle);
  for (const Coord coord : blockers.raisedPresses) entry.presses.push_back(grid.At(coord).press);
  return entry;
}

// Takes the grid by value: the exchange is tried on a copy and the real board stays as it is.
CrashMap MapAfterSwap(Grid grid, Coord first, Coord second) {
  grid.SwapVehicleData(first, second);
  // Must come after the exchange and before the loop, so that the neighbours belong to the new
  // positions when routes and blockers are worked out.
  grid.ReGenerateNeighbourMap();
  CrashMap map;
  for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
    const Coord from = vehicle->GetCoord();
    // The vehicles themselves have not moved, so GetCoord still gives the old cell. If first is
    // (1,1) and second is (4,2), the vehicle that reports (1,1) now lies at (4,2) in the copy, and
    // its new route starts from there. Other vehicles keep their route, but its blockers are read
    // from the copy.
    const bool isSwapped = from == first || from == second;
    map.push_back(MakeEntry(
        vehicle, grid,
        isSwapped ? GenerateRouteAfterSwap(grid, grid.At(from == first ? second : first)) : vehicle->GetRoute()));
  }
  return map;
}

// Only a vehicle or stones bring their object along. For a stop or a press the caller gets just
// the type, and both references stay null.
PathHit HitOf(const Grid& grid, const Blocker& blocker) {
  PathHit hit{blocker.type};
  if (blocker.type == TileType::Vehicle) hit.vehicle = grid.At(blocker.coord).vehicle;
  if (blocker.type == TileType::Obstacle) hit.obstacle = grid.At(blocker.coord).obstacle;
  return hit;
}

std::optional<Coord> HeldAt(const Vehicle& vehicle) {
  return vehicle.stopCollider ? std::optional(vehicle.stopCollider->StopCell()) : std::nullopt;
}

// A transporter car drives only as far as its carrier, so nothing beyond that counts. No answer when another vehicle
// comes first.
std::optional<bool> IsCrashPredictedForTransporterCar(const Vehicle& car) {
  const PathHit hit = Oracle::GetFirstInThePath(car);
  if (hit.type == TileType::Obstacle || hit.type == TileType::Press) return true;
  // A stop or a free way gives a hit without a vehicle, which also counts as no crash.
  if (!hit.vehicle || hit.vehicle->IsCarrierOf(car)) return false;
  return std::nullopt;
}

// The parameter is a plain function pointer, so a lambda passed here cannot capture anything.
Vehicle* ChooseHint(bool (*qualifies)(Vehicle&)) {
  std::vector<Vehicle*> candidates;
  for (const Ref<Vehicle>& vehicle : Oracle::Vehicles()) {
    if (vehicle->isBeingHinted || vehicle->IsMoving() || !vehicle->IsVehicleInteractable()) continue;
    if (!qualifies(*vehicle)) continue;
    // The first bomb car that qualifies wins at once, ahead of all candidates gathered so far.
    // Without one, the choice among the rest is random, so two calls on the same board can differ.
    if (vehicle->Type() == VehicleType::BombCar) return vehicle.Get();
    candidates.push_back(vehicle.Get());
  }
  return candidates.empty() ? nullptr : Random().Pick(candidates);
}

void GatherMoveSuccess(Parameters& parameters) {
  // Relies on the leaving vehicle still being registered: a count of 1 means that it is the last
  // one. If it were unregistered earlier, the flag would come true one vehicle too soon.
  parameters.Add("game_over", Oracle::VehicleCount() == 1);
  Oracle::OnMoveSuccess().Raise();
}

}  // namespace

void Oracle::Init() {
  // Not at the start of the load: vehicles drive on behind the transition.
  Scene::OnUnloaded().Subscribe(Owner::App(), [](const std::string&) { Current() = {}; });
  GameEventHubHelper::Register(Owner::App(), GameEventType::MoveSuccess, {.gather = GatherMoveSuccess});
  // Every move that gets somewhere is also a move made, which the hyperstrike's gun counts.
  GameEventHubHelper::Register(Owner::App(), GameEventType::MoveSuccess, {.distribute = [](Parameters&) {
                                 GameEventHubHelper::TriggerEvent(GameEventType::OnMoveMade, {}, std::nullopt, {},
                                                                  false);
                               }});
  DebugOptions::Category("Debug").Action("DebugCrashMap", DebugCrashMap);
}

// Empties the maps only. The car jumpers, frozen cars, transporters and event subscribers stay,
// and OnCrashMapsChanged is not raised.
void Oracle::Clear() { Current().crashMap.clear(); }

void Oracle::RegisterVehicle(Vehicle& vehicle) {
  CrashMap& map = Current().crashMap;
  // Registering a vehicle twice changes nothing, which keeps VehicleCount right and leaves a
  // filled entry alone.
  if (std::ranges::find(map, Ref(vehicle), &CrashMapEntry::vehicle) == map.end()) map.push_back({vehicle});
}

void Oracle::UnregisterVehicle(Vehicle& vehicle) {
  // Drops the vehicle's own entry. The entries of others may still list it until
  // RemoveVehicleFromCrashMaps or a rebuild.
  std::erase_if(Current().crashMap, [&](const CrashMapEntry& entry) { return entry.vehicle == &vehicle; });
}

void Oracle::RemoveVehicleFromCrashMaps(Vehicle& vehicle) {
  // The vehicle keeps its own entry and only stops blocking others. Unlike the removal of stones
  // or a press, this raises no event.
  for (CrashMapEntry& entry : Current().crashMap) std::erase(entry.vehicles, &vehicle);
}

void Oracle::RemoveObstacleFromCrashMaps(const Ref<Obstacle>& obstacle) {
  size_t removed = 0;
  for (CrashMapEntry& entry : Current().crashMap) removed += std::erase(entry.obstacles, Ref(obstacle));
  // Raised after the loop, so stones that stood on three routes cause one event, and stones on no
  // route cause none.
  if (removed > 0) OnCrashMapsChanged().Raise();
}

void Oracle::RemovePressFromCrashMaps(const Ref<Press>& press) {
  size_t removed = 0;
  for (CrashMapEntry& entry : Current().crashMap) removed += std::erase(entry.presses, Ref(press));
  if (removed > 0) OnCrashMapsChanged().Raise();
}

void Oracle::GenerateCrashMaps() {
  CrashMap& map = Current().crashMap;
  // The board is reached through the first registered vehicle, so without one there is no grid to
  // read. Listeners are not told in that case.
  if (map.empty()) return;
  Grid& grid = map.front().vehicle->Board().Data().grid;
  grid.ReGenerateNeighbourMap();
  // The new entry is complete before it is assigned, so its vehicle reference can come from the
  // entry being replaced.
  for (CrashMapEntry& entry : map) entry = MakeEntry(entry.vehicle, grid, entry.vehicle->GetRoute());
  OnCrashMapsChanged().Raise();
}

void Oracle::SwapVehicles(Coord first, Coord second) {
  if (VehicleCount() == 0) return;
  GetCrashMap().front().vehicle->Board().SwapVehicleData(first, second);
  // Rebuilds every entry and not just two, because the exchange can also change what blocks the
  // other vehicles.
  GenerateCrashMaps();
}

std::vector<Ref<Vehicle>> Oracle::Vehicles() {
  std::vector<Ref<Vehicle>> vehicles;
  // The caller gets a list of its own, so it can register or unregister vehicles while it walks
  // through it.
  for (const CrashMapEntry& entry : GetCrashMap()) vehicles.push_back(entry.vehicle);
  return vehicles;
}

Vehicle* Oracle::FindVehicle(int id) {
  for (const CrashMapEntry& entry : GetCrashMap()) {
    if (entry.vehicle && entry.vehicle->Id() == id) return entry.vehicle.Get();
  }
  return nullptr;
}

const CrashMap& Oracle::GetCrashMap() { return Current().crashMap; }

// The reference points into the map's vector. Do not keep it across a registration, a removal or a
// rebuild.
const CrashMapEntry& Oracle::GetEntry(const Vehicle& vehicle) {
  for (const CrashMapEntry& entry : GetCrashMap()) {
    if (entry.vehicle == &vehicle) return entry;
  }
  Fail("Vehicle {} is not in the crash maps", vehicle.Id());
}

std::vector<CrashMap> Oracle::GetAllPossibleCrashMaps() {
  // The current map is always at index 0 and the map for car jumper i at index i + 1. Two jumpers
  // give three maps; without vehicles only the empty current map comes back.
  std::vector<CrashMap> maps = {GetCrashMap()};
  if (VehicleCount() == 0) return maps;
  const Grid& grid = GridOf(*GetCrashMap().front().vehicle);
  for (const Ref<CarJumper>& jumper : CarJumpers())
    maps.push_back(MapAfterSwap(grid, jumper->targetCell1, jumper->targetCell2));
  return maps;
}

std::vector<Ref<CarJumper>>& Oracle::CarJumpers() { return Current().carJumpers; }
std::vector<Ref<Vehicle>>& Oracle::FrozenCars() { return Current().frozenCars; }
std::vector<Ref<Transporter>>& Oracle::Transporters() { return Current().transporters; }

bool Oracle::IsCrashPredicted(const Vehicle& vehicle) {
  // Looked up before the transporter case, so an unregistered vehicle fails here whatever its
  // type.
  const CrashMapEntry& entry = GetEntry(vehicle);
  if (vehicle.Type() == VehicleType::TransporterCar) {
    if (const auto answer = IsCrashPredictedForTransporterCar(vehicle)) return *answer;
  }
  const auto staysInTheWay = [](const Ref<Vehicle>& other) {
    // A vehicle that is driving does not count as a blocker, unless it is on its way to a stop.
    return other && other->IsVehicleInteractable() && (!other->IsMoving() || other->isMovingToStop);
  };
  return std::ranges::any_of(entry.vehicles, staysInTheWay) ||
         entry.obstacles.size() > ObstaclesCarriedBy(vehicle.Type()) || !entry.presses.empty();
}

bool Oracle::IsCrashPredictedForVehicles(const Vehicle& vehicle) {
  return std::ranges::any_of(GetEntry(vehicle).vehicles, [](const Ref<Vehicle>& other) {
    // Stricter than IsCrashPredicted about motion: a vehicle driving to a stop is not counted
    // here.
    return other && other->IsVehicleInteractable() && !other->IsMoving();
  });
}

bool Oracle::CheckTileTypeInRoute(const Vehicle& vehicle, TileType type) {
  // Looks at the route as a whole, so a tile behind the first blocker is found as well.
  return HasTileType(GridOf(vehicle), vehicle.GetRoute(), type);
}

PathHit Oracle::GetFirstInThePath(const Vehicle& vehicle, BlockerQuery query) {
  // Overwrites whatever stop the caller put into the query, so a held vehicle does not find its
  // own stop again.
  query.ignoredStop = HeldAt(vehicle);
  return HitOf(GridOf(vehicle), FindFirstBlocker(GridOf(vehicle), vehicle.GetRoute(), query));
}

PathHit Oracle::GetFirstObstacleOrStopOrVehicleInThePath(const Vehicle& vehicle) {
  return GetFirstInThePath(vehicle, {.presses = false});
}

PathHit Oracle::GetFirstObstacleOrStopOrVehicleInThePath(const Vehicle& vehicle, const Ref<Obstacle>& ignored) {
  const Grid& grid = GridOf(vehicle);
  BlockerQuery query{.presses = false, .skipOwnBody = true};
  for (const Coord coord : vehicle.GetRoute().coords) {
    // The query skips a cell, not an object, so the stones are first searched for along the route.
    // If they are null or not on it, nothing is skipped.
    if (ignored && grid.At(coord).obstacle == ignored) query.ignoredObstacle = coord;
  }
  return HitOf(grid, FindFirstBlocker(grid, vehicle.GetRoute(), query));
}

Ref<Obstacle> Oracle::GetFirstObstacleInThePath(const Vehicle& vehicle) {
  return GetFirstInThePath(vehicle, {.vehicles = false, .stops = false, .presses = false, .skipOwnBody = true})
      .obstacle;
}

Ref<Stop> Oracle::GetStopInTheRoute(const Vehicle& vehicle) {
  const LevelGenerationData& data = vehicle.Board().Data();
  // Only stops are searched for, so a vehicle or stones in front of a stop do not hide it.
  const Blocker blocker =
      FindFirstBlocker(data.grid, vehicle.GetRoute(),
                       {.vehicles = false, .obstacles = false, .presses = false, .ignoredStop = HeldAt(vehicle)});
  if (blocker.type != TileType::Stop) return nullptr;
  // The search gives just a cell, so the stop itself is found by its coordinate in the level's
  // list.
  const auto stop =
      std::ranges::find(data.stops, blocker.coord, [](const Ref<Stop>& stop) { return stop->GetCoord(); });
  return stop == data.stops.end() ? nullptr : *stop;
}

std::vector<Ref<Press>> Oracle::GetPressInTheRoute(const Vehicle& vehicle) {
  std::vector<Ref<Press>> presses;
  for (const Coord coord : vehicle.GetRoute().coords) {
    const Cell& cell = GridOf(vehicle).At(coord);
    if (cell.tileType == TileType::Press) presses.push_back(cell.press);
  }
  return presses;
}

PathUntilHit Oracle::GetPathUntilFirstHit(const Vehicle& vehicle, bool includeHitCell) {
  const Grid& grid = GridOf(vehicle);
  const Route& route = vehicle.GetRoute();
  const Blocker blocker = FindFirstBlocker(grid, route, {.stops = false, .presses = false});
  // With a hit at index 3 the path has cells 0 to 2, or 0 to 3 when the hit cell is included. The
  // min keeps that extra cell from running past the end of the route.
  const size_t end = std::min(blocker.routeIndex + (includeHitCell ? 1 : 0), route.coords.size());
  PathUntilHit path{{route.coords.begin(), route.coords.begin() + end}, HitOf(grid, blocker)};
  // Comes after the cut, because routeIndex counts along the full route with the vehicle's own
  // cell in it.
  std::erase(path.coords, vehicle.GetCoord());
  return path;
}

std::vector<Vec3> Oracle::GetWorldPathUntilFirstHit(const Vehicle& vehicle, bool includeHitCell) {
  std::vector<Vec3> points;
  for (const Coord coord : GetPathUntilFirstHit(vehicle, includeHitCell).coords) {
    points.push_back(vehicle.Board().Data().GetSpawnPos(coord));
  }
  return points;
}

Vehicle* Oracle::GiveHintWithoutStop() {
  // Any stop on the route rules a vehicle out, even one that lies behind another blocker.
  return ChooseHint(
      [](Vehicle& vehicle) { return !CheckTileTypeInRoute(vehicle, TileType::Stop) && vehicle.IsAvailableForHint(); });
}

Vehicle* Oracle::GiveHint() {
  return ChooseHint([](Vehicle& vehicle) {
    // The second half admits vehicles that are not available for a hint but meet a stop first. The
    // stop that holds them now is passed over.
    return vehicle.IsAvailableForHint() || (vehicle.CanMove() && GetFirstInThePath(vehicle).type == TileType::Stop);
  });
}

// This event lives in the scene state, so a subscription ends with the scene and must be made
// again in the next one.
Event<Vehicle*, bool, bool>& Oracle::OnMoveSpent() { return Current().onMoveSpent; }
Event<>& Oracle::OnAnyCrashStarting() { return Current().onAnyCrashStarting; }
Event<>& Oracle::OnAnyVehicleCrash() { return Current().onAnyVehicleCrash; }
Event<>& Oracle::OnAnyCrashEnded() { return Current().onAnyCrashEnded; }
Event<>& Oracle::OnAnyVehicleLeft() { return RunState<State>().onAnyVehicleLeft; }
Event<>& Oracle::OnMoveSuccess() { return RunState<State>().onMoveSuccess; }
Event<BoosterType, Vehicle*>& Oracle::OnAnyMoveEndPreProcess() { return Current().onAnyMoveEndPreProcess; }
Event<BoosterType, Vehicle*>& Oracle::OnAnyMoveEndProcess() { return Current().onAnyMoveEndProcess; }
Event<>& Oracle::OnCrashMapsChanged() { return Current().onCrashMapsChanged; }

// Lists the blocking vehicles only, not stones or presses. Vehicle 4 behind 7 and 9 is logged as
// "4:7,9,".
void Oracle::DebugCrashMap() {
  for (const CrashMapEntry& entry : GetCrashMap()) {
    std::string line = fmt::format("{}:", entry.vehicle->Id());
    for (const Ref<Vehicle>& other : entry.vehicles) line += fmt::format("{},", other->Id());
    Log::Info("{}", line);
  }
}

}  // namespace lark::gameplay
