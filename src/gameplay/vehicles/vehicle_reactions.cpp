// How a vehicle answers the elements around it (stops, ice, chargers, lights), and its trail, arrow and hint mark.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/charger.h"
#include "gameplay/elements/ice_object.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/elements/traffic_light.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/direction_sprites.h"
#include "gameplay/vehicles/vehicle.h"
#include "gameplay/vehicles/vehicle_movement.h"

namespace lark::gameplay {
namespace {

constexpr float kStopSnapSeconds = 0.15f;
constexpr float kStopTrailHeight = 1.5f;
constexpr float kTrailLingerSeconds = 1;
constexpr float kArrowHideDegrees = 80;
constexpr float kRedLightAlertHeight = 3;
constexpr float kRedLightAlertPitch = 80;

PoolObjectBase& Attach(Vehicle& vehicle, PoolObjectType type, Vec3 position, float yaw) {
  Node& node = PoolManager::GetPoolObject(type, vehicle.GetNode());
  // The object starts hidden: callers that want it seen at once must activate it, as
  // ForceAbortMove does through ShowStopTrail.
  node.SetActive(false);
  node.SetLocalPosition(position).SetLocalRotation(FromYaw(yaw));
  PoolObjectBase& object = node.Get<PoolObjectBase>();
  vehicle.AddContainedPoolObject(object);
  return object;
}

}  // namespace

// ---- Stops ----

void Vehicle::ForceAbortMove(Vec3 stopPosition, bool isInit) {
  Node& node = GetNode();
  // Takes the stop's place on the ground but keeps the vehicle's own height.
  const Vec3 position(stopPosition.x, node.Position().y, stopPosition.z);

  // No snap to the initial pose: the vehicle has to stay where it is, because the tween below
  // takes it into the stop from there.
  Movement().AbortAndResetMovement(false);
  onGoBackStarted = isLeaving = isBeingPickedUp = isMovingToStop = crashPredicted = false;
  redLightsTriggered.clear();
  GenerateTrail();
  // Must follow GenerateTrail, which may have just attached the stop trail in its hidden state.
  ShowStopTrail(true);
  if (_type != VehicleType::ChargeCar) parts.animator->Play(GetIdleAnim());

  InitInitialPositions();
  // At set-up the vehicle gets no snap, and input is left alone.
  if (isInit) return;
  const Quat rotation = GetStopSnapRotation(Board().Data().GetSpawnPos(_coord));
  stopSnapSequence = Tween(this).Move(node, position, kStopSnapSeconds).Ease(Ease::Linear);
  stopSnapSequence.Rotate(node, rotation, kStopSnapSeconds).Ease(Ease::Linear).OnComplete([this] {
    // Repeated, since the tween has moved and turned the node after the first call.
    InitInitialPositions();
    // After a fail the input keeps its state, so the end of the snap cannot hand control back to
    // the player.
    if (!StopStuckController::Get().isFail) InputController::SetInputEnabled(true);
  });
}

// The vehicle faces the next cell of its route. On a route (2,3), (2,4), (3,4), a stop at (2,4)
// gives the heading (1,0). In the last cell it keeps the heading it arrived with, here (1,0) for
// (3,4). A stop off the route, or a route of one cell, falls back to the straight direction.
Quat Vehicle::GetStopSnapRotation(Vec3 stopPosition) const {
  const Route& route = GetRoute();
  const auto at = std::ranges::find(route.coords, Board().Data().GetCoordFromPosition(stopPosition));
  Coord heading = route.straightDirection;
  if (at != route.coords.end() && at + 1 != route.coords.end()) {
    heading = *(at + 1) - *at;
  } else if (at != route.coords.end() && at != route.coords.begin()) {
    heading = *at - *(at - 1);
  }
  return FromYaw(YawOf(heading.ToAlignment()));
}

void Vehicle::ShowStopTrail(bool isShown) {
  if (_stopTrail) _stopTrail->GetNode().SetActive(isShown);
}

// ---- Ice ----

bool Vehicle::IsFrozen() const { return iceObjectBase && iceObjectBase->iceCount > 0; }

bool Vehicle::IsAvailableToGetFrozen() const { return _type == VehicleType::Car && !IsMoving() && !isBeingPickedUp; }

void Vehicle::OnIceReceive() {
  // The ice object is kept after it dissolves, so a vehicle that freezes again uses the same one.
  if (!iceObjectBase) {
    iceObjectBase = PoolManager::GetPoolObject(PoolObjectType::Ices).Get<IceObjectBase>();
    iceObjectBase->SetVehicle(*this);
  }
  iceObjectBase->EnableIces();
  iceObjectBase->onDissolve = Bind(&Vehicle::OnIceDissolve);
}

void Vehicle::OnIceVisualReceive() {
  // Needs the object set by OnIceReceive, which therefore has to come first.
  iceObjectBase->OnIceReceive();
  parts.animator->Play("VehicleFrozen");
}

void Vehicle::OnIceDissolve() {
  // iceObjectBase stays set here; IsFrozen turns false through the count, not through the pointer.
  std::erase(Oracle::FrozenCars(), this);
  parts.animator->Play("VehicleIdle");
}

// For vehicles that have an ice object: the pointer is not tested here.
void Vehicle::ForceDissolveIce() { iceObjectBase->ForceDissolveIce(); }

void Vehicle::DisableIceObjectIfExists() {
  // The member is emptied before Disable runs, so anything called from there already finds the
  // vehicle without ice.
  if (const Ref<IceObjectBase> ice = std::exchange(iceObjectBase, nullptr)) ice->Disable();
}

void Vehicle::OnVehiclePreClick(Vec3 hitPoint) {
  if (IsFrozen()) iceObjectBase->OnClickWhileFrozen(hitPoint);
}

void Vehicle::OnAnyVehicleCrash() {
  // A crash anywhere on the board acts on the ice like a click.
  if (_type == VehicleType::Car && IsFrozen()) iceObjectBase->OnClick();
}

void Vehicle::OnAnyMoveEndPreProcess(BoosterType booster, Vehicle*) {
  // During a crash the end of a move does not count, as the crash clicks the ice by itself in
  // OnAnyVehicleCrash.
  if (booster == BoosterType::Booster2 || CrashCenter::Get().crashInProgress) return;
  if (_type == VehicleType::Car && IsFrozen()) iceObjectBase->OnClick();
}

// ---- Chargers, lights and car jumpers ----

void Vehicle::SetCollectableChargers() {
  const LevelGenerationData& data = Board().Data();
  // On a board without chargers isInRouteHaveChargeCar keeps its former value.
  if (data.chargers.empty()) return;
  isInRouteHaveChargeCar = std::ranges::any_of(GetRoute().coords, [&](Coord coord) {
    const Ref<Vehicle>& vehicle = data.grid.At(coord).vehicle;
    return vehicle && vehicle->_type == VehicleType::ChargeCar;
  });
  // A charge car on the route keeps this vehicle from being entered at any charger of that route.
  if (isInRouteHaveChargeCar) return;
  for (const Ref<Charger>& charger : CheckActiveChargersInRoute()) charger->TryAddToVehiclesCanCollect(*this);
}

std::vector<Ref<Charger>> Vehicle::CheckActiveChargersInRoute() const {
  const LevelGenerationData& data = Board().Data();
  std::vector<Ref<Charger>> chargers;
  for (const Coord coord : GetRoute().coords) {
    const auto found = data.chargers.find(coord);
    // The map entry alone is not enough: the cell's tile must still be a charger, too.
    if (found == data.chargers.end() || data.grid.At(coord).tileType != TileType::Charger) continue;
    if (found->second && !found->second->IsCollected()) chargers.push_back(found->second);
  }
  return chargers;
}

void Vehicle::OnRedLightPassed(TrafficLight& light) {
  redLightsTriggered.emplace_back(light);
  PoolManager::GetPoolObject(PoolObjectType::RedLightAlert, GetNode().Position() + kUp * kRedLightAlertHeight,
                             FromEuler({kRedLightAlertPitch, 0, 0}));
}

void Vehicle::PlayLiftUpAnimation() {
  if (_type != VehicleType::ChargeCar) parts.animator->Play("CarBeforeFly");
}

void Vehicle::PlayFlyAnimation(bool isLeft) {
  if (_type != VehicleType::ChargeCar) parts.animator->Play(isLeft ? "CarFlyingRight" : "CarFlyingLeft");
}

void Vehicle::PlayLiftDownAnimation() {
  // A vehicle that is still frozen keeps its present animation instead of the landing.
  if (_type != VehicleType::ChargeCar && !IsFrozen()) parts.animator->Play("CarAfterFly");
}

// ---- Trail ----

// Once a vehicle has been in a stop, it wears the stop trail for the rest of the level.
void Vehicle::GenerateTrail() {
  if (isAnyTimeEnterTheStop) {
    // Both branches test for an existing trail first, so repeated calls do not stack trails. The
    // equipped trail is given back at once here, with no fade.
    if (!_stopTrail) _stopTrail = Attach(*this, PoolObjectType::StopTrail, kUp * kStopTrailHeight, 0);
    if (const auto trail = std::exchange(_trail, nullptr)) trail->Disable();
  } else if (const PoolObjectType type = EquippedTemplate(SkinType::Trail); !_trail && type != PoolObjectType::Trail0) {
    _trail = Attach(*this, type, Vec3(0), 180);
  }
}

void Vehicle::OnMoveStart(float distance, bool isCrashPredicted, float, bool) {
  // A drive that is known to crash shows its trail only if the way to the crash is longer than
  // kTrailEnableDistance.
  SetTrial(!isCrashPredicted || distance > kTrailEnableDistance);
}

void Vehicle::SetTrial(bool status) {
  if (_trail) _trail->GetNode().SetActive(status);
}

void Vehicle::DisableTrailIfActive() {
  // The old trail lingers by itself. Since _trail is already empty, GenerateTrail can attach a new
  // one in the meantime.
  if (const auto trail = std::exchange(_trail, nullptr)) trail->DisableAfter(kTrailLingerSeconds);
}

// ---- Arrow, hint mark and the edge of the screen ----

void Vehicle::OnDirectionChanged() {
  EnableDirectionArrow();
  const DirectionSpriteItem item = DirectionSpriteOf(GetCell().vehicleDirection);
  parts.arrow->sprite = item.sprite;
  parts.arrow->flipX = item.flipX;
}

void Vehicle::EnableDirectionArrow() {
  // A routine still waiting for the turn would otherwise hide the arrow again later.
  _arrowRoutine.Stop();
  parts.arrow->SetEnabled(true);
}

void Vehicle::DisableDirectionArrow() {
  _arrowRoutine.Stop();
  // On a straight route the arrow goes at once; otherwise it stays until the vehicle has nearly
  // completed its turn.
  if (GetCell().vehicleDirection == VehicleDirection::Straight) {
    parts.arrow->SetEnabled(false);
  } else {
    _arrowRoutine = Start(HideArrowInTurn());
  }
}

Task Vehicle::HideArrowInTurn() {
  // The heading at the start is the reference. The cosine of 80 degrees is about 0.17 and the dot
  // product falls to 0 at 90, so in a right-angled turn the arrow goes in the last 10 degrees. A
  // vehicle that does not turn keeps the routine waiting until it is stopped.
  const Vec3 forward = GetNode().Forward();
  while (glm::dot(forward, GetNode().Forward()) >= std::cos(glm::radians(kArrowHideDegrees))) co_await NextFrame();
  parts.arrow->SetEnabled(false);
}

void Vehicle::DisableHintIfActive() {
  isBeingHinted = false;
  if (const auto effect = std::exchange(hintEffect, nullptr)) effect->Disable();
}

void Vehicle::OnScreenLeft() {
  if (SurvivorAdapter::IsRunning() || !Board().IsInitAfterWaitDone()) return;
  PoolManager::GetPoolObject(PoolObjectType::VehicleScreenLeftEffect, GetNode().Position(), GetNode().Rotation());
}

}  // namespace lark::gameplay
