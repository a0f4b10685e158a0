// What a board is asked during play.
#include <algorithm>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/charge_car.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

constexpr float kCameraExitOffset = 20;
constexpr Vec3 kSurvivorCameraOffset{20.1f, 70, 23};
constexpr int kBreakAreaKinds = 3;
constexpr float kBreakAreaShift = 25;

}  // namespace

int LevelHandler::GetCountedCarCount() const {
  // References in the list may be empty, so each is checked before use. The post truck does not
  // count, so a board can be won with the truck still listed.
  return static_cast<int>(std::ranges::count_if(_data.vehicles, [](const Ref<Vehicle>& vehicle) {
    return vehicle && vehicle->Type() != VehicleType::PostTruck && vehicle->IsVehicleInteractable();
  }));
}

void LevelHandler::OnAnyVehicleLeft(Vehicle& vehicle) {
  std::erase_if(_data.vehicles, [&](const Ref<Vehicle>& listed) { return !listed || listed == &vehicle; });
}

// The order of chargeCars decides who is served. A null answer means that no car wanted the
// charge, and the charger has not been passed on.
Vehicle* LevelHandler::CollectCharge(Charger& charger) {
  for (const Ref<ChargeCar>& car : _data.chargeCars) {
    if (!car || !car->NeedsCharge()) continue;
    car->Collect(charger);
    return car.Get();
  }
  return nullptr;
}

void LevelHandler::SwapVehicleData(Coord first, Coord second) {
  Grid& grid = _data.grid;
  // The grid changes first, so in the loop below the cell at first already holds what came from
  // second, and both routes are made on the finished arrangement.
  grid.SwapVehicleData(first, second);
  for (const Coord coord : {first, second}) {
    const Cell& cell = grid.At(coord);
    if (!cell.vehicle) continue;
    cell.vehicle->BindTo(*this, coord);
    cell.vehicle->initialPosition = _data.GetSpawnPos(coord) + cell.posOffset;
    // A vehicle on a cell whose hasVehicle is false is bound and gets its new initialPosition, but
    // keeps the route it had.
    if (cell.hasVehicle) cell.vehicle->Movement().SetRoute(GenerateRouteAfterSwap(grid, cell));
  }
  for (const Ref<Vehicle>& vehicle : _data.vehicles) {
    if (vehicle) vehicle->OnPlatformsSwapped(first, second);
  }
}

std::vector<Ref<Vehicle>> LevelHandler::GetConnectedCarsForCell(Coord coord) const {
  std::vector<Ref<Vehicle>> cars;
  for (const CarJumperElementData* jumper : _data.grid.GetConnectedCarJumpersForCell(coord)) {
    for (const std::optional<Coord>& target : {jumper->targetCell1, jumper->targetCell2}) {
      const Ref<Vehicle> car = target ? _data.grid.At(*target).vehicle : nullptr;
      // Jumpers may share a target, so a car is added once: targets A, B and B, C give the cars of
      // A, B and C. An unset target or a cell without a vehicle adds nothing.
      if (car && std::ranges::find(cars, car) == cars.end()) cars.push_back(car);
    }
  }
  return cars;
}

void LevelHandler::OnCarJumperDestroyed() { GameManager::Get().stats.removedCarJumperCount = ++_removedCarJumperCount; }

Vec3 LevelHandler::GetSafeEdgePoint() const {
  const Vec2 cells(_data.grid.Height() + 10, _data.grid.Width());
  return {cells.x * kCellOffset / 2, Camera::Main()->GetNode().Position().y / 3, cells.y * kCellOffset / 2};
}

Vec3 LevelHandler::GetCameraExitPositionForAlignment(VehicleAlignment direction, Vec3 from, float additionalOffset,
                                                     bool withOffset) const {
  // Without withOffset the additional offset is dropped as well.
  const float margin = withOffset ? kCameraExitOffset + additionalOffset : 0;
  const Vec3 bottomLeft = _data.offset - margin;
  // Cell (Width, Height) lies one past the last column and row: on a board 10 wide, Right leads to
  // the centre of column 10 plus the margin. Just one coordinate of from is replaced, which keeps
  // the vehicle on its line.
  const Vec3 topRight = _data.GetSpawnPos({_data.grid.Width(), _data.grid.Height()}) + margin;
  switch (direction) {
    case VehicleAlignment::Up:
      from.z = topRight.z;
      break;
    case VehicleAlignment::Left:
      from.x = bottomLeft.x;
      break;
    case VehicleAlignment::Right:
      from.x = topRight.x;
      break;
    case VehicleAlignment::Down:
      from.z = bottomLeft.z;
      break;
  }
  return from;
}

Vec3 LevelHandler::GetCameraPosition() const { return _data.offset + kSurvivorCameraOffset; }

void LevelHandler::CreateBreakArea() {
  // Both environments must be set by now. Their places are read for the new pieces before they are
  // disabled at the end.
  Node& left = *_data.roadLeftEnvironment;
  Node& right = *_data.roadRightEnvironment;
  // The kinds of break area have to follow AdBreakArea directly in the enum, because the random
  // number is added to it.
  const PoolObjectType area = PoolObjectType::AdBreakArea + CosmeticRandom().Range(0, kBreakAreaKinds);
  PoolManager::GetPoolObject(area, left.Position() + kRight * kBreakAreaShift, FromYaw(90));
  PoolManager::GetPoolObject(PoolObjectType::SurvivorConnectionRoadGasStation, right.Position(), right.Rotation());
  left.Get<PoolObjectBase>().Disable();
  right.Get<PoolObjectBase>().Disable();
}

}  // namespace lark::gameplay
