/*
 * Moves a vehicle's node along a planned route over time, and back along its recorded poses.
 * StartMove builds a Drive; Update advances it in short steps, and each step sets the pose, then
 * reports progress to the vehicle. The drive ends when its time is up, or earlier when something
 * resets _drive. While recording, Update also stores a pose per frame, which GoBack later plays
 * from the end until EndPlayback tells the vehicle. Drive and playback both set the pose, so
 * GoBack stops the drive first.
 */
#include "gameplay/vehicles/vehicle_movement.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "framework/logging/log.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/pool/pool_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/stage/screen_border_checker.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

constexpr float kLongestStep = 1.5f * kFrameSeconds;
constexpr float kCrashEffectSeconds = 1;
constexpr float kPostTruckFinishZ = 430.58f;
constexpr float kOutOfSightMargin = 10;    // More than half of the longest vehicle.
constexpr float kLongestExitOffset = 115;  // The roads out of town end there.
constexpr int kPosesPerRewindFrame = 2;
// A little inside the screen, so that the coins of a leaving vehicle can be seen.
constexpr ScreenBorderChecker kScreenBorder{.topOffset = 0.01f, .bottomOffset = 0.01f};

Pose PoseOf(const Node& node) { return {node.Position(), node.Rotation()}; }
void SetPose(Node& node, const Pose& pose) { node.SetPosition(pose.position).SetRotation(pose.rotation); }

bool IsFinalPostTruckDrive(const Vehicle& vehicle) {
  return vehicle.Type() == VehicleType::PostTruck &&
         SurvivorAdapter::Get().ActiveStage() == SurvivorAdapter::kLastStage;
}

}  // namespace

// The state of one drive. The two turn counters are indices into the plan's turns and only grow,
// so a turn is announced once and begun once.
struct VehicleMovement::Drive {
  DrivePlan plan;
  MoveOptions options;
  std::vector<Coord> remainingCoords;
  bool isPostTruckFinalMovement;
  float time = 0;
  size_t turnsAnnounced = 0;
  size_t turnsBegun = 0;
  std::optional<Coord> lastCoord;
  bool hasLeftScreen = false;
};

Vehicle& VehicleMovement::GetVehicle() const { return GetNode().Get<Vehicle>(); }

void VehicleMovement::SetRoute(Route route) {
  // Stored before the event, so that listeners find the new route through GetRoute.
  _route = std::move(route);
  Vehicle::OnRouteChanged().Raise(GetVehicle());
  GetVehicle().SetCollectableChargers();
}

std::span<const Coord> VehicleMovement::RemainingCoords() const {
  // A view into the drive's own list: it must not be kept, since ReportCells erases from that list
  // and the end of the drive frees it.
  return _drive ? _drive->remainingCoords : std::span<const Coord>();
}

void VehicleMovement::StartMove(const Route& route, MoveOptions options) {
  if (route.coordsSimplified.empty()) {
    Log::Error("Vehicle movement with no route is illegal");
    return;
  }
  Vehicle& vehicle = GetVehicle();
  vehicle.onStartMoveCalledEvent.Raise();
  DrivePlan plan(style, vehicle.isAnyTimeEnterTheStop ? style.stopAfterSpeed : style.speed, vehicle.Board().Data(),
                 route, PoseOf(GetNode()),
                 [&](Vec3 from) { return ExitPoint(from, route.straightDirection, options); });
  // The options are copied into the drive, not moved, because OnMoveStart below still reads them.
  _drive = std::make_shared<Drive>(std::move(plan), options, route.coords, IsFinalPostTruckDrive(vehicle));
  Wake();
  vehicle.OnMoveStart(_drive->plan.DistanceTillFirstCrash(), options.isCrashPredicted, _drive->plan.Duration(),
                      options.seperatedEnd);
}

Vec3 VehicleMovement::ExitPoint(Vec3 from, Coord heading, const MoveOptions& options) const {
  const Vehicle& vehicle = GetVehicle();
  const auto pastTheEdge = [&](float extra) {
    return vehicle.Board().GetCameraExitPositionForAlignment(heading.ToAlignment(), from, extra);
  };
  if (vehicle.Type() != VehicleType::PostTruck) {
    // A wide board on a tall screen shows more of the road than the usual margin covers.
    float extra = style.additionalCameraExitOffset;
    // The exit moves out cell by cell until a point kOutOfSightMargin short of it is off the
    // screen, so that the tail is hidden too. As the limit is tested before the step, the result
    // can pass kLongestExitOffset by less than a cell.
    while (extra < kLongestExitOffset && !kScreenBorder.IsOutsideInnerBounds(pastTheEdge(extra - kOutOfSightMargin))) {
      extra += kCellOffset;
    }
    return pastTheEdge(extra);
  }
  const bool goesToNextBoard = !options.seperatedEnd && !options.ignoreFinalMove;
  Vec3 exit = goesToNextBoard ? GameManager::Get().GetTargetForPostTruck(0) : pastTheEdge(0);
  // Replaces just the z, whichever exit was chosen above.
  if (IsFinalPostTruckDrive(vehicle)) exit.z = kPostTruckFinishZ;
  return exit;
}

// A long frame is driven in short steps with a look at the contacts after each: swept in one piece it would cut
// corners, and could finish the route before the crash is noticed.
// A parked vehicle has nothing to do here until a drive or a record starts, which wakes it.
void VehicleMovement::Update() {
  // One pose per frame, however many steps the frame is cut into, and taken before this frame's
  // steps.
  if (_isRecording) _record.push_back(PoseOf(GetNode()));
  float left = Time::Delta();
  // The limit is above one frame so that no tiny step is left over. A delta of 2.2 frames gives
  // one step of 1 and a last one of 1.2; a delta of 1.4 is driven in one go.
  while (_drive && left > kLongestStep) {
    Advance(kFrameSeconds);
    Physics::StepContacts();
    left -= kFrameSeconds;
  }
  if (_drive) Advance(left);
  if (!_drive && !_isRecording) Rest();
}

void VehicleMovement::Advance(float seconds) {
  const std::shared_ptr<Drive> drive = _drive;  // Any of the vehicle's hooks may end it.
  Vehicle& vehicle = GetVehicle();
  drive->time += seconds;
  SetPose(GetNode(), drive->plan.PoseAt(drive->time));
  ReportTurns(*drive);
  if (vehicle.Type() != VehicleType::PostTruck) {
    ReportCells(*drive);
    if (!drive->options.isCrashPredicted && !drive->hasLeftScreen &&
        kScreenBorder.IsOutsideInnerBounds(GetNode().Position())) {
      drive->hasLeftScreen = true;
      // With a separated end the callback is held back for Finish, which hands it to the ad
      // animation. hasLeftScreen is set first, so this runs once per drive.
      if (!drive->options.seperatedEnd) Call(drive->options.onComplete);
      vehicle.OnScreenLeft();
    }
  }
  // A hook above may have stopped this drive or started another one; in both cases this one must
  // not finish.
  if (_drive != drive || drive->time < drive->plan.Duration()) return;
  // Cleared before the callbacks, so that a drive started by one of them is not wiped out.
  _drive.reset();
  StopRecordingIfAny();
  // The post truck skips the screen test above, so its callback has to run here.
  if (drive->isPostTruckFinalMovement) Call(drive->options.onComplete);
  Finish(drive->options);
}

void VehicleMovement::ReportTurns(Drive& drive) {
  const std::vector<DrivePlan::Turn>& turns = drive.plan.Turns();
  // Loops, because one step may pass several turns. With a lead of 0.3 seconds, a turn at 2
  // seconds is announced at 1.7 and begun at 2.
  while (drive.turnsAnnounced < turns.size() &&
         turns[drive.turnsAnnounced].time - style.rotationPreAnimStartDuration <= drive.time) {
    GetVehicle().OnPreTurnStart(turns[drive.turnsAnnounced++].direction);
  }
  while (drive.turnsBegun < turns.size() && turns[drive.turnsBegun].time <= drive.time) {
    GetVehicle().OnTurnStart(turns[drive.turnsBegun++].direction);
  }
}

// Every cell of the route is reported once and in order, also one that the vehicle skipped between two steps.
void VehicleMovement::ReportCells(Drive& drive) {
  Vehicle& vehicle = GetVehicle();
  LevelGenerationData& board = vehicle.Board().Data();
  const Coord current = board.GetCoordFromPosition(GetNode().Position());
  // lastCoord is empty at first, so the starting cell counts as a change too.
  if (std::exchange(drive.lastCoord, current) == current) return;
  vehicle.OnCoordChange(current);

  std::vector<Coord>& remaining = drive.remainingCoords;
  const auto reached = std::ranges::find(remaining, current);
  // A cell off the route, or one already passed, leaves the remaining cells as they are.
  if (reached == remaining.end()) return;
  // With A, B, C, D remaining and the vehicle now in C, the cells A, B and C are passed and D
  // remains. The list is cut before the hooks run, so RemainingCoords is already right for them,
  // and the copy stays valid if a hook ends the drive.
  const std::vector<Coord> passed(remaining.begin(), reached + 1);
  remaining.erase(remaining.begin(), reached + 1);
  for (const Coord coord : passed) vehicle.HandleCellPassed(board.grid.At(coord));
}

void VehicleMovement::Finish(const MoveOptions& options) {
  if (options.seperatedEnd) {
    SurvivorAdapter::Get().PlayPreAdMoveAnimation(options.onComplete);
    return;
  }
  GetVehicle().OnDestinationOver();
  GetVehicle().OnDestinationOverVisual();
}

void VehicleMovement::AbortAndResetMovement(bool snapToInitialTransform) {
  Reset();
  Vehicle& vehicle = GetVehicle();
  if (snapToInitialTransform) SetPose(GetNode(), {vehicle.initialPosition, vehicle.initialRotation});
  vehicle.EnableDirectionArrow();
}

void VehicleMovement::Reset() {
  StopMove();
  StopRecordingIfAny();
  ClearRecord();
  _playback.Stop();
  isMoving = false;
}

void VehicleMovement::StartRecord() {
  StopMove();
  // Appends to what is there: the record is emptied by Reset or at the end of a playback, not
  // here.
  _record.push_back(PoseOf(GetNode()));
  _isRecording = true;
  Wake();
}

void VehicleMovement::GoBack(Action onComplete) {
  // Recording has to stop first, or Update would add new poses to the end that the playback is
  // eating away.
  StopRecordingIfAny();
  StopMove();
  _playback.Stop();
  GetVehicle().onGoBackStarted = true;
  GetVehicle().onGoBackStart.Raise();
  _playback = Start(Playback(std::move(onComplete)));
}

void VehicleMovement::GoBackInstant(const Action& onComplete) {
  // Reset also drops the record; the vehicle still gets the same start and end calls as in GoBack.
  Reset();
  GetVehicle().onGoBackStarted = true;
  GetVehicle().onGoBackStart.Raise();
  EndPlayback(onComplete);
}

Task VehicleMovement::Playback(Action onComplete) {
  while (std::ssize(_record) >= kPosesPerRewindFrame) {
    // Of poses 0 to 6 it shows 5, 3 and 1. Pose 0 is left over and dropped, as OnWalkBackComplete
    // sets the initial pose anyway.
    SetPose(GetNode(), *(_record.end() - kPosesPerRewindFrame));
    _record.resize(_record.size() - kPosesPerRewindFrame);
    co_await NextFrame();
  }
  ClearRecord();
  EndPlayback(onComplete);
}

void VehicleMovement::EndPlayback(const Action& onComplete) {
  isMoving = false;
  GetVehicle().OnWalkBackComplete();
  Call(onComplete);
}

void SpawnCrashEffect(Vec3 position, Quat rotation) {
  PoolManager::GetPoolObject(PoolObjectType::CrashEffect, position, rotation)
      .Get<PoolObjectBase>()
      .DisableAfter(kCrashEffectSeconds);
}

}  // namespace lark::gameplay
