// The two passes that build a board.
#include "gameplay/board/level_handler.h"

#include "engine/core/app_run.h"
#include "engine/tween/tween.h"
#include "framework/levels/level_helper.h"
#include "gameplay/board/environment_handler.h"
#include "gameplay/board/extended_trail_handler.h"
#include "gameplay/board/level_elements.h"
#include "gameplay/elements/barrier.h"
#include "gameplay/elements/bomb_truck.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/initer.h"
#include "gameplay/stage/level_appear_animation.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

constexpr float kInitWaitSeconds = 1;
// About 0.77 of a cell, measured from the truck's own position rather than from its cell's centre.
constexpr float kBarrierDistance = kCellOffset / 1.3f;

// Chooses the pool template for a vehicle. TakeVehicle deals with a survivor run's post truck
// before it gets here; in any other run a post truck falls to the default case, so building that
// board throws LevelError.
PoolObjectType TemplateOf(const Cell& cell) {
  using enum PoolObjectType;
  switch (cell.vehicleType) {
    case VehicleType::Car:
      return EquippedTemplate(SkinType::Vehicle);
    case VehicleType::Truck:
      return Truck;
    case VehicleType::Bulldozer:
      return Bulldozer;
    case VehicleType::BombCar:
      return gameplay::BombTruck::IsTruckEnabled() ? BombTruck : RocketTruck;
    case VehicleType::IceTruck:
      return IceTruck;
    case VehicleType::Transporter:
      // Group 0 takes the first template and every other group number the second. The cars below
      // are split the same way, so a transporter and the cars of its group match.
      return cell.vehicleGroupID == 0 ? Transporter : Transporter2;
    case VehicleType::TransporterCar:
      return cell.vehicleGroupID == 0 ? TransporterCar : TransporterCar2;
    case VehicleType::ThreeTurnCar:
      return ThreeTurnCar;
    case VehicleType::ZigZagCar:
      return ZigZagCar;
    case VehicleType::RoundaboutCar:
      return RoundaboutCar;
    case VehicleType::ChargeCar:
      return ChargeCar;
    case VehicleType::TramCar:
      return TramCar;
    default:
      throw LevelError(fmt::format("The vehicle at {} has no place in this game", cell.coord.ToString()));
  }
}

// What the last board played on. The next board copies its level and grid into this storage rather than into new
// storage, so that building a board again does not give back and ask anew for the many small blocks of its cells.
struct SpareBoard {
  std::optional<LevelFile> file;
  std::optional<Grid> grid;
};

// A copy of the value, made in the spare's storage when there is one.
template <class T>
T CopyIntoSpare(std::optional<T>& spare, const T& value) {
  if (!spare) return value;
  // The spare's storage comes along in the move, and the copy assignment below can fill it in
  // place. The reset marks the spare as taken, since a moved-from optional still counts as full. A
  // second board built while the first stands then gets a plain copy.
  T copy = *std::move(spare);
  spare.reset();
  copy = value;
  return copy;
}

}  // namespace

LevelHandler::LevelHandler(const LevelFile& level, const Grid& grid, Vec3 offset, int index)
    : _data(CopyIntoSpare(RunState<SpareBoard>().file, level), CopyIntoSpare(RunState<SpareBoard>().grid, grid), offset,
            index) {}

// Nothing reads a board once it is gone, so its level and grid may serve as the next board's storage.
LevelHandler::~LevelHandler() {
  if (AppRun::IsEnding()) return;
  // The members of _data are destroyed only after this body, so they are still whole here. One
  // spare is kept at most: with two boards, the one destroyed later replaces what the earlier one
  // left.
  SpareBoard& spare = RunState<SpareBoard>();
  spare.file = std::move(_data.levelData);
  spare.grid = std::move(_data.grid);
}

// The steps hand their results on through _data: the road pass fills the scenery maps and the
// claimed sidewalk sides, and GenerateVehicles fills the vehicle list and the post truck fields. A
// step moved forward would find these still empty.
void LevelHandler::GenerateLevel() {
  _data.levelHandler = this;
  LevelRoadGenerator roads(_data);
  roads.GenerateRoads();
  roads.ProcessMiddleSigns();
  GenerateVehicles();
  LevelRoadExtendedTrailHandler(_data).GenerateExtendedRoads();
  LevelEnvironmentHandler scenery(_data);
  scenery.GenerateEnvironments();
  if (!SurvivorAdapter::IsRunning()) scenery.GenerateOutskirts();
  PlaceFixedElements(_data);
}

void LevelHandler::GenerateVehicles() {
  for (const Cell& cell : _data.grid.Cells()) {
    if (!cell.hasVehicle) continue;
    Route route = GenerateRouteUntilRoadEnd(_data.grid, cell);
    Vehicle& vehicle = TakeVehicle(cell);
    // The post truck is listed too, ahead of the early continue below, so in a survivor run each
    // board with a post truck cell lists the one shared truck.
    _data.vehicles.emplace_back(vehicle);
    if (cell.vehicleType == VehicleType::PostTruck) {
      // This copies the route into _data before it is moved into the vehicle below; LinkVehicles
      // needs the copy. The loop then stops here for a board that is not active: with index 1 and
      // stage 1, 1 differs from 2, so the truck is neither moved nor bound.
      PlaceBarrier(cell, route, vehicle);
      // The truck reaches the other board by driving there.
      if (SurvivorAdapter::Get().ActiveStage() != _data.index + 1) continue;
    }
    vehicle.GetNode()
        .SetPosition(_data.GetSpawnPos(cell.coord) + cell.posOffset)
        .SetRotation(FromYaw(YawOf(cell.vehicleAlignment)));
    vehicle.BindTo(*this, cell.coord);
    vehicle.OnDirectionChanged();
    vehicle.Movement().SetRoute(std::move(route));
    // Comes last, when position, cell, direction and route are all set.
    vehicle.OnPlaced();
  }
}

Vehicle& LevelHandler::TakeVehicle(const Cell& cell) {
  if (cell.vehicleType == VehicleType::PostTruck && SurvivorAdapter::IsRunning())
    return GameManager::Get().GetPostTruck();
  return PoolManager::GetPoolObject(TemplateOf(cell)).Get<Vehicle>();
}

void LevelHandler::PlaceBarrier(const Cell& cell, const Route& route, Vehicle& truck) {
  _data.postTruck = truck.GetNode().Get<PostTruck>();
  _data.postTruckRoute = route;
  _data.postTruckCoord = cell.coord;
  _data.postTruckPosition = _data.GetSpawnPos(cell.coord) + cell.posOffset;
  const Vec3 ahead = _data.postTruckPosition + StepOf(cell.vehicleAlignment).ToVector3() * kBarrierDistance;
  _data.barrier =
      PoolManager::GetPoolObject(PoolObjectType::Barrier, ahead, FromYaw(YawOf(cell.vehicleAlignment))).Get<Barrier>();
}

// Old oracle data goes before anything of this board is placed, and the crash maps are generated
// only once the play elements, vehicles and car jumpers are in place.
void LevelHandler::InitLevel(bool isFirstLevel) {
  Oracle::Clear();
  PlacePlayElements(_data);
  LinkVehicles(isFirstLevel);
  GameManager::Get().InitLevelParameters();
  PlaceCarJumpers(_data);
  Oracle::GenerateCrashMaps();
  VirtualCamera& shot = Initer::Get().GetVirtualCamera();
  _camera.Init(shot, *Camera::Main());
  _camera.HandleCameraPosition(shot, LevelHelper::GetLevelFolderValue());
  StopManager::ForceVehiclesEnterToStopForStart(_data);
}

void LevelHandler::LinkVehicles(bool isFirstLevel) {
  // Here the shared truck changes over to this board, with the cell and route that PlaceBarrier
  // stored. The value() calls cannot fail, because PlaceBarrier sets both whenever it sets
  // postTruck.
  if (_data.postTruck) {
    _data.postTruck->OnNewLevelStart();
    _data.postTruck->BindTo(*this, _data.postTruckCoord.value());
    _data.postTruck->Movement().SetRoute(_data.postTruckRoute.value());
  }
  for (const Ref<Vehicle>& vehicle : _data.vehicles) {
    // With isFirstLevel false, the post truck gets only the binding and route above and skips both
    // initialization calls.
    if (vehicle->Type() == VehicleType::PostTruck && !isFirstLevel) continue;
    vehicle->InitializeOnce();
    vehicle->Initialize();
  }
}

void LevelHandler::OnLevelShown() {
  if (_data.barrier) _data.barrier->Init();
  _camera.SetScreenLeftOffsets();
  DelayUnscaled(this, kInitWaitSeconds, [this] {
    // Set before the adapter is told, so whatever it runs in response already finds the wait over.
    _isInitAfterWaitDone = true;
    SurvivorAdapter::Get().ResumeAfterLevelShown();
  });
  if (SurvivorAdapter::IsRunning()) {
    SurvivorAdapter::Get().OnStageShown();
  } else if (!GameManager::Get().IsFirstAttempt()) {
    _appearance = PlayAppearAnimations(*this, _data.objects);
  }
}

}  // namespace lark::gameplay
