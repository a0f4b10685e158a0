// Knows what stands on the route of every vehicle still in play. From that it predicts whether a tap will crash and
// picks the vehicle for a hint. It only predicts: the drive itself ends at a real contact.
//
// It also carries the events of a move. One tap raises, in this order: OnMoveSuccess (when the vehicle will leave),
// OnAnyCrashStarting, OnMoveSpent, OnAnyVehicleLeft (when no crash is predicted), OnAnyMoveEndPreProcess and
// OnAnyMoveEndProcess. A crash holds that last one back: OnAnyVehicleCrash comes at the contact, then OnAnyCrashEnded
// and OnAnyMoveEndProcess once the vehicle has backed up.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "gameplay/board/blocking.h"
#include "gameplay/rules/booster_type.h"

namespace lark::gameplay {

class CarJumper;
class Stop;
class Transporter;

// What stands on one vehicle's route, in route order.
struct CrashMapEntry {
  Ref<Vehicle> vehicle;
  std::vector<Ref<Vehicle>> vehicles;
  std::vector<Ref<Obstacle>> obstacles;
  std::vector<Ref<Press>> presses;  // Raised ones.
};

// One entry for each registered vehicle, in the order of registration.
using CrashMap = std::vector<CrashMapEntry>;

// The first thing on a route, with its scene object.
struct PathHit {
  TileType type = TileType::Empty;  // Vehicle, Obstacle, Stop or Press; Empty when the way is free.
  Ref<Vehicle> vehicle;
  Ref<Obstacle> obstacle;
};

struct PathUntilHit {
  std::vector<Coord> coords;  // Without the vehicle's own cell.
  PathHit hit;
};

class Oracle {
 public:
  // Start-up hook.
  static void Init();
  static void Clear();

  // ---- The maps. They are rebuilt when something appears or moves, and thinned when something goes. ----

  static void RegisterVehicle(Vehicle& vehicle);
  static void UnregisterVehicle(Vehicle& vehicle);
  static void RemoveVehicleFromCrashMaps(Vehicle& vehicle);
  static void RemoveObstacleFromCrashMaps(const Ref<Obstacle>& obstacle);
  static void RemovePressFromCrashMaps(const Ref<Press>& press);
  static void GenerateCrashMaps();
  // A car jumper's exchange, cells included; either cell may be empty.
  static void SwapVehicles(Coord first, Coord second);

  static std::vector<Ref<Vehicle>> Vehicles();
  // Null when no registered vehicle has that id.
  static Vehicle* FindVehicle(int id);
  static size_t VehicleCount() { return GetCrashMap().size(); }
  static const CrashMap& GetCrashMap();
  // Throws for a vehicle that is not registered.
  static const CrashMapEntry& GetEntry(const Vehicle& vehicle);
  // The map as it is, then as it would be after a press of each car jumper.
  static std::vector<CrashMap> GetAllPossibleCrashMaps();

  // Kept up by the elements themselves, and emptied with the scene.
  static std::vector<Ref<CarJumper>>& CarJumpers();
  static std::vector<Ref<Vehicle>>& FrozenCars();
  static std::vector<Ref<Transporter>>& Transporters();

  // ---- Predictions ----

  static bool IsCrashPredicted(const Vehicle& vehicle);
  // Counts parked vehicles only.
  static bool IsCrashPredictedForVehicles(const Vehicle& vehicle);

  // ---- Path queries. These read the grid, not the maps. ----

  static bool CheckTileTypeInRoute(const Vehicle& vehicle, TileType type);
  // The stop that holds the vehicle does not count.
  static PathHit GetFirstInThePath(const Vehicle& vehicle, BlockerQuery query = {});
  static PathHit GetFirstObstacleOrStopOrVehicleInThePath(const Vehicle& vehicle);
  // For the stuck check: passes over the vehicle's own cells and the given stones, which may be none.
  static PathHit GetFirstObstacleOrStopOrVehicleInThePath(const Vehicle& vehicle, const Ref<Obstacle>& ignored);
  static Ref<Obstacle> GetFirstObstacleInThePath(const Vehicle& vehicle);
  static Ref<Stop> GetStopInTheRoute(const Vehicle& vehicle);
  // Raised or not.
  static std::vector<Ref<Press>> GetPressInTheRoute(const Vehicle& vehicle);
  // Up to the first vehicle or stones.
  static PathUntilHit GetPathUntilFirstHit(const Vehicle& vehicle, bool includeHitCell = false);
  static std::vector<Vec3> GetWorldPathUntilFirstHit(const Vehicle& vehicle, bool includeHitCell = false);

  // ---- Hints: a bomb car if one can go, else any that can; null when none can. Neither marks anything. ----

  static Vehicle* GiveHintWithoutStop();
  // Also offers a vehicle that can only drive as far as a stop.
  static Vehicle* GiveHint();

  // ---- Move events. The vehicle is null for a hint, a car jumper and the end of a crash. ----

  static Event<Vehicle*, bool /*isHinted*/, bool /*isSuccessfulMove*/>& OnMoveSpent();
  static Event<>& OnAnyCrashStarting();
  static Event<>& OnAnyVehicleCrash();
  static Event<>& OnAnyCrashEnded();
  static Event<>& OnAnyVehicleLeft();
  static Event<>& OnMoveSuccess();
  static Event<BoosterType, Vehicle*>& OnAnyMoveEndPreProcess();
  static Event<BoosterType, Vehicle*>& OnAnyMoveEndProcess();
  // After every rebuild of the maps, and whenever stones or a press leave them.
  static Event<>& OnCrashMapsChanged();

  static void DebugCrashMap();
};

}  // namespace lark::gameplay
