// A vehicle's life on the board: setting up, the tap, leaving, and being bound to another cell.
#include "gameplay/vehicles/vehicle.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "framework/events/game_event_hub.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/ice_object.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/elements/press.h"
#include "gameplay/elements/stop.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_sway.h"

namespace lark::gameplay {
namespace {

// Shared by all vehicles, unlike the member events, whose subscribers are dropped by Reset(true).
struct StaticEvents {
  Event<Vehicle&> onPickedUpHeliBooster;
  Event<Vehicle&> onRouteChanged;
};

// OnVehicleClicked plays no CarStart for these types, so a type added here has to play a sound of
// its own, as Truck does in OnThisVehicleClicked.
bool HasOwnEngineSound(VehicleType type) {
  return type == VehicleType::Truck || type == VehicleType::Bulldozer || type == VehicleType::TramCar;
}

}  // namespace

Event<Vehicle&>& Vehicle::OnPickedUpHeliBooster() { return RunState<StaticEvents>().onPickedUpHeliBooster; }
Event<Vehicle&>& Vehicle::OnRouteChanged() { return RunState<StaticEvents>().onRouteChanged; }

LevelHandler& Vehicle::Board() const { return *_board; }
// Follows _coord, so once a tap has bound the vehicle to a stop this is the stop's cell, even
// while it is still driving there.
Cell& Vehicle::GetCell() const { return _board->Data().grid.At(_coord); }
const Route& Vehicle::GetRoute() const { return Movement().GetRoute(); }
bool Vehicle::IsMoving() const { return Movement().isMoving; }

bool Vehicle::IsUnderWay() const { return Movement().IsDriving() || isBeingPickedUp || stopSnapSequence.IsActive(); }

// Group numbers are compared only after the boards match, so an equal number on another board does
// not count.
bool Vehicle::IsCarrierOf(const Vehicle& car) const {
  return _type == VehicleType::Transporter && car._type == VehicleType::TransporterCar && _board == car._board &&
         GetCell().vehicleGroupID == car.GetCell().vehicleGroupID;
}

// ---- Setting up ----

void Vehicle::Reset(bool isNewLevel) {
  // Everything down to the isNewLevel check also runs on each rebinding to a cell. Clearing
  // _isDestinationOverTriggered here is what lets the end of the next drive count again.
  isAlive = true;
  isLeaving = isBeingPickedUp = isBeingPickedUpByCarrier = isHintRound = false;
  _isDestinationOverTriggered = _reportsSuccessAtEnd = _hasHitPedestrian = false;
  redLightsTriggered.clear();
  passedCells.clear();
  parts.body->freezeRotation = false;
  parts.visual->SetLocalPosition(Vec3(0)).SetLocalEuler(Vec3(0));
  Movement().Reset();
  EnableDirectionArrow();
  StopStuckColorAnimation::ResetToOriginalColors(*this);
  if (!isNewLevel) {
    DisableHintIfActive();
    return;
  }

  // Kept when the vehicle is only bound to another cell: TryHeadForStop sets isMovingToStop just
  // before such a rebinding, and subscribers still expect their events.
  crashPredicted = onGoBackStarted = isMovingToStop = isMovingToRock = isBeingHinted = isInRouteHaveChargeCar = false;
  _trail = _stopTrail = hintEffect = nullptr;
  iceObjectBase = nullptr;
  _vehicleToCrash.clear();
  clickEvent = onStartMoveCalledEvent = crashPredictedEvent = crashEvent = onGoBackStart = walkOfShameOverEvent = {};
  moveStartToDestinationEvent = destinationOverEvent = {};
  onCellPassed.Clear();
  crashIntoPedestrianEvent.Clear();
}

void Vehicle::BindTo(LevelHandler& board, Coord coord) {
  _board = board;
  _coord = coord;
  GetCell().vehicle = this;
}

void Vehicle::InitializeOnce() {
  isAnyTimeEnterTheStop = false;
  canEnterStop = true;
  stopCollider = nullptr;
  _inRoutePressList.clear();
  _wayHere.clear();
  // A revive can send back a vehicle that never drove, and a pooled one remembers places on other boards.
  _beforeDrive = _beforeStuck = Here();
}

void Vehicle::Initialize() {
  // Initialize runs again on every rebinding; the _hearsOracle flag turns the repeated
  // registration into a no-op.
  RegisterOracleEvents();
  SetPhysics(false);
  if (_type != VehicleType::PostTruck && _type != VehicleType::RoundaboutCar) GenerateTrail();
}

void Vehicle::Init(int vehicleID, int stageIndex) {
  _id = vehicleID;
  _stageIndex = stageIndex;
  // Parked vehicles idle out of step. The post truck is still driving when the second board starts.
  Animator& animator = *parts.animator;
  if ((_type != VehicleType::PostTruck || stageIndex == 0) && animator.StateName() == GetIdleAnim()) {
    animator.Play(GetIdleAnim(), CosmeticRandom().Value());
  }
  InitInitialPositions();
  OnDirectionChanged();
  // Puts the vehicle back in the Oracle's books too when Init runs again after OnVehicleSuccess
  // has unregistered it.
  Oracle::RegisterVehicle(*this);
  SetCollectableChargers();
}

void Vehicle::InitInitialPositions() {
  initialPosition = GetNode().Position();
  initialRotation = GetNode().Rotation();
}

void Vehicle::OnDisable() {
  RemoveOracleEvents();
  // The copy may serve another board next; its old cell must not lead to it.
  if (_board && GetCell().vehicle == this) GetCell().vehicle = nullptr;
}

void Vehicle::RegisterOracleEvents() {
  if (std::exchange(_hearsOracle, true)) return;
  Oracle::OnMoveSpent().Subscribe(this, &Vehicle::OnMoveSpent);
  Oracle::OnAnyMoveEndPreProcess().Subscribe(this, &Vehicle::OnAnyMoveEndPreProcess);
  Oracle::OnAnyMoveEndProcess().Subscribe(this, &Vehicle::OnAnyMoveEndProcess);
  Oracle::OnAnyCrashStarting().Subscribe(this, &Vehicle::OnAnyCrashStarting);
  Oracle::OnAnyVehicleCrash().Subscribe(this, &Vehicle::OnAnyVehicleCrash);
  Oracle::OnAnyCrashEnded().Subscribe(this, &Vehicle::OnAnyCrashEnded);
  Oracle::OnAnyVehicleLeft().Subscribe(this, &Vehicle::OnAnyVehicleLeft);
  Oracle::OnMoveSuccess().Subscribe(this, &Vehicle::OnSuccessfulMove);
}

void Vehicle::RemoveOracleEvents() {
  _hearsOracle = false;
  Oracle::OnMoveSpent().UnsubscribeAll(this);
  Oracle::OnAnyMoveEndPreProcess().UnsubscribeAll(this);
  Oracle::OnAnyMoveEndProcess().UnsubscribeAll(this);
  Oracle::OnAnyCrashStarting().UnsubscribeAll(this);
  Oracle::OnAnyVehicleCrash().UnsubscribeAll(this);
  Oracle::OnAnyCrashEnded().UnsubscribeAll(this);
  Oracle::OnAnyVehicleLeft().UnsubscribeAll(this);
  Oracle::OnMoveSuccess().UnsubscribeAll(this);
  Oracle::OnCrashMapsChanged().UnsubscribeAll(this);
}

// A null vehicle means a move without one, and it still ends the hint round. The move of a vehicle
// that is being hinted does not, nor does this vehicle's own move once it is leaving.
void Vehicle::OnMoveSpent(Vehicle* vehicle, bool isHinted, bool isSuccessfulMove) {
  if ((vehicle == this && isLeaving) || (vehicle && vehicle->isBeingHinted)) return;
  OnAnyValidVehicleClick(vehicle, isHinted, isSuccessfulMove);
}

void Vehicle::OnAnyValidVehicleClick(Vehicle*, bool, bool) { isHintRound = false; }

// The two go together: with the collider on, the body is dynamic; with it off, the body is
// kinematic.
void Vehicle::SetPhysics(bool status) {
  parts.collider->SetEnabled(status);
  parts.body->SetKinematic(!status);
}

// ---- What lies ahead ----

bool Vehicle::CanMove() const {
  if (isBeingPickedUp || IsMoving()) return false;
  if (iceObjectBase && _type != VehicleType::IceTruck && !iceObjectBase->CanClick()) return false;
  return !SurvivorAdapter::IsRunning() || SurvivorAdapter::Get().CanMove();
}

// For the post truck, counted cars left on the board are enough to predict a crash, whatever its
// route holds.
bool Vehicle::IsCrashPredicted() const {
  return Oracle::IsCrashPredicted(*this) || HasBarrierInPath() ||
         (_type == VehicleType::PostTruck && Board().GetCountedCarCount() > 0);
}

bool Vehicle::HasTrafficLightInPath() const {
  const Grid& grid = Board().Data().grid;
  return std::ranges::any_of(GetRoute().coords, [&](Coord coord) { return grid.At(coord).hasTrafficLight; });
}

bool Vehicle::HasBarrierInPath() const {
  const LevelGenerationData& data = Board().Data();
  // The order of the checks matters: postTruckCoord is read only once a post truck is known to
  // exist.
  return data.postTruck && !data.postTruck->isRoadOpen && GetRoute().Contains(data.postTruckCoord.value());
}

std::vector<Ref<Obstacle>> Vehicle::GetObstaclesInPath() const { return Oracle::GetEntry(*this).obstacles; }

Vehicle* Vehicle::FindTransporterInPath() const {
  for (const Coord coord : GetRoute().coords) {
    const Cell& cell = Board().Data().grid.At(coord);
    if (cell.vehicleType == VehicleType::Transporter) return cell.vehicle.Get();
  }
  return nullptr;
}

// Only meaningful before the vehicle is unregistered. PrepareLeave asks while the Oracle's count
// is still 1; after OnVehicleSuccess it would be 0.
bool Vehicle::IsLastCarInLevel() const {
  return SurvivorAdapter::IsRunning() ? Board().GetCountedCarCount() == 1 : Oracle::VehicleCount() == 1;
}

// ---- The tap ----

Vehicle::TapResult Vehicle::OnVehicleClicked() {
  // Taken before TryHeadForStop changes _coord, since SendBack returns the vehicle to this place.
  _beforeDrive = Here();
  // A vehicle held by a stop keeps the older place. Driving from cell A to stop S1 and then to S2
  // leaves _beforeStuck at A, while _beforeDrive becomes S1.
  if (!stopCollider) SetBeforeStuck();
  HapticManager::Play(HapticType::Medium_Intensity);
  crashPredicted = onGoBackStarted = false;
  // Both values are read before a stop is headed for, because the rebinding replaces the route and
  // its Reset clears isHintRound.
  const TapResult result{IsCrashPredicted(), isHintRound};
  const Route route = GetRoute();  // Heading for a stop replaces it with the route from there on.

  const bool hasStops = !Board().Data().stops.empty();
  const bool headsForStop = hasStops && TryHeadForStop();
  if (headsForStop || (hasStops && Oracle::CheckTileTypeInRoute(*this, TileType::Crosswalk))) {
    InputController::SetInputEnabled(false);
  }
  Movement().StartRecord();
  // A drive to a stop is prepared neither as a crash nor as a departure. crashPredicted stays
  // false for it, even when the result reports true.
  if (!headsForStop) {
    if (result.isCrashPredicted) {
      PrepareCrash();
    } else {
      PrepareLeave();
    }
  }

  OnThisVehicleClicked(crashPredicted);
  clickEvent.Raise();
  if (!HasOwnEngineSound(_type)) AudioManager::PlayAudio(AudioType::CarStart);
  parts.sway->PullAway(/*smokes=*/!_trail);
  // The saved route leads from where the vehicle stands; after a rebinding, GetRoute() would start
  // at the stop.
  StartDrive(route);
  Movement().isMoving = true;
  if (_trail) _trail->GetNode().SetActive(true);
  return result;
}

bool Vehicle::TryHeadForStop() {
  // Only the first thing on the route counts, so a stop behind something else is not headed for.
  // When this returns false the vehicle is still bound to its old cell.
  const TileType first = Oracle::GetFirstInThePath(*this).type;
  isMovingToRock = first == TileType::Obstacle && _type == VehicleType::Bulldozer;
  const Ref<Stop> stop = first == TileType::Stop ? Oracle::GetStopInTheRoute(*this) : nullptr;
  if (!stop) return false;
  // Here() records the current cell and the stop holding the vehicle, so it has to come before
  // LeaveStop and SetToNewCell.
  _wayHere.push_back(Here());
  LeaveStop();
  isMovingToStop = true;
  SetToNewCell(stop->GetCoord(), GetStopSnapRotation(Board().Data().GetSpawnPos(stop->GetCoord())));
  return true;
}

void Vehicle::PrepareCrash() {
  crashPredicted = CrashCenter::Get().crashInProgress = true;
  crashPredictedEvent.Raise();
  _vehicleToCrash = Oracle::GetEntry(*this).vehicles;
  // Vehicles already on their way out are dropped, so their colliders are not switched on for this
  // crash.
  std::erase_if(_vehicleToCrash, [](const Ref<Vehicle>& other) {
    return !other || other->isBeingPickedUp || other->isLeaving || other->isBeingPickedUpByCarrier;
  });
  // Both sides need their solid colliders for the contact. The base OnAnyCrashEnded switches them
  // off again.
  for (const Ref<Vehicle>& other : _vehicleToCrash) other->SetPhysics(true);
  SetPhysics(true);
}

void Vehicle::PrepareLeave() {
  const bool hasTrafficLight = HasTrafficLightInPath();
  // The last car may still lose the level at a red light.
  _reportsSuccessAtEnd = hasTrafficLight && IsLastCarInLevel();
  if (hasTrafficLight || HasObstacleInPath() || _type == VehicleType::TransporterCar) SetPhysics(true);
  // With one vehicle left, OnVehicleSuccess brings the count to 0 and input stays off. With three,
  // it finds two remaining and switches input on.
  if (Oracle::VehicleCount() == 1) InputController::SetInputEnabled(false);
  canEnterStop = false;
  LeaveStop();
  isLeaving = true;
  // The presses are gathered before OnSuccessfulClickToThis makes the Oracle forget the vehicle,
  // and kept so that the same ones can be released later.
  _inRoutePressList = Oracle::GetPressInTheRoute(*this);
  SetInRoutePressInterrupt(true);
  if (!_reportsSuccessAtEnd) ReportMoveSuccess();
  OnSuccessfulClickToThis();
  DisableDirectionArrow();
  moveStartToDestinationEvent.Raise(*this);
}

void Vehicle::OnThisVehicleClicked(bool) { DisableHintIfActive(); }

void Vehicle::StartDrive(const Route& route) {
  // The end of the drive comes back through OnDestinationOver, which ignores repeated calls.
  Movement().StartMove(route, {.isCrashPredicted = crashPredicted, .onComplete = [this] { OnDestinationOver(); }});
}

// ---- Leaving ----

void Vehicle::DriveOffUntapped() {
  // Mirrors PrepareLeave and the start of a tap, but reports no success and does not unregister
  // the vehicle: it is expected to have been through OnVehicleSuccess already.
  _beforeDrive = Here();
  canEnterStop = false;
  LeaveStop();
  isLeaving = true;
  _inRoutePressList = Oracle::GetPressInTheRoute(*this);
  SetInRoutePressInterrupt(true);
  DisableDirectionArrow();
  moveStartToDestinationEvent.Raise(*this);
  parts.sway->PullAway(/*smokes=*/!_trail);
  Movement().StartRecord();
  StartDrive(GetRoute());
  Movement().isMoving = true;
}

void Vehicle::ReportMoveSuccess() {
  // Uses the position at the moment of the call: where it was tapped or, when the report was held
  // back for a red light, where the drive ended. A position of 1.5, 0, -3.25 is sent as "(1.50,
  // 0.00, -3.25)".
  const Vec3 at = GetNode().Position();
  GameEventHubHelper::TriggerEvent(GameEventType::MoveSuccess,
                                   {{"move_position", fmt::format("({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z)}});
}

void Vehicle::OnSuccessfulClickToThis() {
  if (_type == VehicleType::Bulldozer) {
    // Has to run before OnVehicleSuccess, as the obstacles come from this vehicle's Oracle entry.
    // The loop walks a copy, so changing the crash maps does not disturb it.
    for (const Ref<Obstacle>& obstacle : GetObstaclesInPath()) Oracle::RemoveObstacleFromCrashMaps(obstacle);
  }
  parts.body->freezeRotation = true;
  OnVehicleSuccess();
}

void Vehicle::OnVehicleSuccess() {
  // The cell is freed on the first call only. A later call must not clear the flag for another
  // vehicle that has moved in. The cell's vehicle pointer stays until OnDisable.
  if (std::exchange(isAlive, false)) GetCell().hasVehicle = false;
  Oracle::RemoveVehicleFromCrashMaps(*this);
  Oracle::UnregisterVehicle(*this);
  if (Oracle::VehicleCount() > 0) InputController::SetInputEnabled(true);
}

// Both lists hold each entry once, but the event is raised on every pass, including a repeated
// cell.
void Vehicle::HandleCellPassed(Cell& cell) {
  if (std::ranges::find(passedCells, cell.coord) == passedCells.end()) passedCells.push_back(cell.coord);
  if (std::ranges::find(cell.passedVehicles, Ref(this)) == cell.passedVehicles.end())
    cell.passedVehicles.emplace_back(this);
  onCellPassed.Raise(*this, cell);
}

void Vehicle::OnDestinationOver() {
  if (std::exchange(_isDestinationOverTriggered, true)) return;
  // Has to run first: it sets isLeaving, which keeps walkOfShameOverEvent below from being raised
  // for a vehicle that got away.
  if (crashPredicted) LeaveAfterAll();
  DestinationOver();
  destinationOverEvent.Raise(*this);
  if (std::exchange(_reportsSuccessAtEnd, false)) ReportMoveSuccess();
  if (_type != VehicleType::PostTruck && !isLeaving && !isBeingPickedUp && !isBeingPickedUpByCarrier) {
    walkOfShameOverEvent.Raise();
  }
}

// What it was bound to hit went away during the drive.
void Vehicle::LeaveAfterAll() {
  crashPredicted = false;
  isLeaving = true;
  LeaveStop();
  OnVehicleSuccess();
  moveStartToDestinationEvent.Raise(*this);
  // Lets the vehicles that PrepareCrash made solid switch their colliders off, although no crash
  // took place.
  Oracle::OnAnyCrashEnded().Raise();
  CrashCenter::Init();
  Oracle::OnAnyVehicleLeft().Raise();
}

void Vehicle::DestinationOver() {
  StopStuckController::CheckStuck();
  SetInRoutePressInterrupt(false);
}

void Vehicle::OnDestinationOverVisual() {
  DisableHintIfActive();
  DisableTrailIfActive();
  DisableIceObjectIfExists();
  if (_type != VehicleType::TransporterCar) Disable();
}

// The list is emptied only on release, so each block is undone on the same presses and a second
// release does nothing. Entries may have become null in between.
void Vehicle::SetInRoutePressInterrupt(bool state) {
  for (const Ref<Press>& press : _inRoutePressList) {
    if (press) press->SetForceInterruptClickable(state);
  }
  if (!state) _inRoutePressList.clear();
}

void Vehicle::OnBeingPickedUp() {
  DisableDirectionArrow();
  isBeingPickedUp = true;
  parts.collider->SetEnabled(false);
  // Takes the vehicle out of play just as a successful tap would. The click hook below then ends
  // its hint and runs the subclass reactions, such as the truck's sound.
  OnSuccessfulClickToThis();
  OnThisVehicleClicked(false);
}

void Vehicle::OnHeliStartToLeave() {
  OnPickedUpHeliBooster().Raise(*this);
  moveStartToDestinationEvent.Raise(*this);
}

// ---- Coming back, and moving to another cell ----

VehicleBeforeStuck Vehicle::Here() const { return {_coord, GetNode().Position(), GetNode().Rotation(), stopCollider}; }

void Vehicle::OnPlatformsSwapped(Coord first, Coord second) {
  const LevelGenerationData& data = Board().Data();
  // Swapping (2,3) with (5,3) turns a remembered (2,3) into (5,3) and the reverse, and the
  // position is worked out anew from that cell. The rotation is kept.
  std::vector<VehicleBeforeStuck*> places = {&_beforeDrive, &_beforeStuck};
  if (!_wayHere.empty()) places.push_back(&_wayHere.front());  // The others are stops.
  for (VehicleBeforeStuck* place : places) {
    if (place->cell != first && place->cell != second) continue;
    place->cell = place->cell == first ? second : first;
    place->position = data.GetSpawnPos(place->cell) + data.grid.At(place->cell).posOffset;
  }
}

void Vehicle::LeaveStop() {
  if (stopCollider) stopCollider->VehicleExit(*this);
}

void Vehicle::SendBack(bool isInstant) {
  SetPhysics(false);
  Movement().StopMove();
  // The place is read when the backing up ends, not now, so a platform swap in the meantime still
  // takes effect.
  const Action onBack = [this] { PutBack(_beforeDrive); };
  if (isInstant) {
    Movement().GoBackInstant(onBack);
  } else {
    Movement().GoBack(onBack);
  }
}

void Vehicle::ReviveForStuck() {
  Movement().StopPretendStuckCrashAnimation();
  ShowStopTrail(false);
  StopStuckController::OnRevived();
  Movement().SetPlaybackCache();
  // Goes back past every stop on the way, to the last place where the vehicle set off without
  // being held by one.
  Movement().GoBack([this] { PutBack(_beforeStuck); });
}

// The stop that it has taken goes back to the vehicle that was there before, so its own drive there is undone too.
void Vehicle::MakeWay() {
  if (_wayHere.empty()) return;
  // Input was switched off when the vehicle headed for the stop. As that drive or glide is cut
  // short here, it is switched on again.
  if (isMovingToStop || stopSnapSequence.IsActive()) InputController::SetInputEnabled(true);
  stopSnapSequence.Kill();
  // The last entry is where its latest drive to a stop began. If another vehicle has since taken
  // that place, PutBack asks it to make way in turn, so this can run along a chain.
  _beforeDrive = _wayHere.back();
  SendBack(true);
}

void Vehicle::PutBack(VehicleBeforeStuck place) {
  // Forgets the drives that began at this place or later. With A, S1, S2 recorded, going back to
  // S1 leaves only A; a cell that is not in the list removes nothing.
  _wayHere.erase(std::ranges::find(_wayHere, place.cell, &VehicleBeforeStuck::cell), _wayHere.end());
  const Cell& target = Board().Data().grid.At(place.cell);
  if (target.hasVehicle && target.vehicle != this) target.vehicle->MakeWay();
  // Set before the rebinding below, whose Init stores the node's position and rotation as the
  // initial ones.
  GetNode().SetPosition(place.position).SetRotation(place.rotation);
  SetInRoutePressInterrupt(false);
  isMovingToStop = isMovingToRock = false;
  canEnterStop = true;
  if (_trail) _trail->GetNode().SetActive(false);
  if (stopCollider != place.heldBy) LeaveStop();
  // The vehicle was not bound elsewhere, so its route still holds and only the cell, freed by
  // OnVehicleSuccess, is claimed again. Otherwise the route has to be generated anew.
  if (place.cell == _coord && GetRoute().coords.front() == _coord) {
    GetCell().hasVehicle = true;
    GetCell().vehicle = this;
    ReAddToCrashMap();
  } else {
    SetToNewCell(place.cell, place.rotation);
  }
  // Comes last, once the vehicle is bound to the stop's cell. A vehicle that is still held by this
  // stop is not handed to it twice.
  if (place.heldBy && !stopCollider) place.heldBy->HoldAgain(*this);
}

void Vehicle::SetToNewCell(Coord coord, Quat facing) {
  Grid& grid = Board().Data().grid;
  // The exchange passes on the old cell while _coord already takes the new one, so GetCell() below
  // is the new cell. The grid has to be updated before the route is generated from it.
  grid.MoveVehicle(std::exchange(_coord, coord), coord, GetVehicleAlignment90(ToEuler(facing).y));
  Movement().SetRoute(GenerateRouteUntilRoadEnd(grid, GetCell()));
  Movement().SetStopStuckRecordCache();
  ReAddToCrashMap();
}

void Vehicle::ReAddToCrashMap() {
  // The order matters: Reset makes the vehicle alive again, Init registers it with the Oracle
  // under its old id, and only then can the crash maps be generated with it included.
  Reset(false);
  Initialize();
  Init(_id, _stageIndex);
  Oracle::GenerateCrashMaps();
}

}  // namespace lark::gameplay
