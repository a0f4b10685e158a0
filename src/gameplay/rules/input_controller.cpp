/*
 * Looks for a new touch on each update and, if nothing holds the board, turns it into a hint, a
 * drive or a helicopter lift. HandleTap finds the vehicle with a ray from the camera, lets Drive
 * or Lift act on it and closes the move with EndMove. When a crash is in progress, the second half
 * of that closing waits until the crash has ended. The controller is reached through the run's
 * state, so other code can flip the input switch without holding a reference.
 */
#include "gameplay/rules/input_controller.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/obstacle.h"
#include "gameplay/rules/crash_center.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/rules/survivor_adapter.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr float kRayLength = 300;

struct State {
  Ref<InputController> instance;
};

std::optional<RaycastHit> Pick(Vec2 screenPoint, int layer) {
  const Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  const Camera::Ray ray = camera->ScreenPointToRay(screenPoint);
  // The layer is an index and the raycast takes a bit mask: layer 3 becomes 8.
  return Physics::Raycast(ray.origin, ray.direction, kRayLength, 1u << layer);
}

// Others switch input on as they finish, a revive for one, and must not let a tap in before the board is whole again.
bool IsAnyVehicleDueBack() {
  const auto isBackingUp = [](const Ref<Vehicle>& vehicle) { return vehicle && vehicle->onGoBackStarted; };
  return CrashCenter::Get().crashExists || CrashCenter::Get().crashInProgress ||
         std::ranges::any_of(GameManager::Get().GetActiveLevelHandler().Data().vehicles, isBackingUp);
}

void EndMove(BoosterType booster, Vehicle* vehicle) {
  Oracle::OnAnyMoveEndPreProcess().Raise(booster, vehicle);
  // While a crash is in progress this is left to the OnAnyCrashEnded handler in OnCreate, which
  // raises it with no booster and no vehicle.
  if (!CrashCenter::Get().crashInProgress) Oracle::OnAnyMoveEndProcess().Raise(booster, vehicle);
}

}  // namespace

InputController& InputController::Get() { return *RunState<State>().instance; }

void InputController::SetInputEnabled(bool isEnabled) {
  if (const Ref<InputController>& instance = RunState<State>().instance) instance->isInputEnabled = isEnabled;
}

void InputController::OnCreate() {
  RunState<State>().instance = this;
  Oracle::OnAnyCrashEnded().Subscribe(this, [] { Oracle::OnAnyMoveEndProcess().Raise(BoosterType::None, nullptr); });
  Pointer::SetWorldPicker(this, [](Vec2 screenPoint) -> Node* {
    const auto hit = Pick(screenPoint, kElementTapLayer);
    return hit ? &hit->collider->GetNode() : nullptr;
  });
}

bool InputController::AcceptsInput(bool ignoreSwitch) const {
  const GameManager& rules = GameManager::Get();
  // HasBoard has to come first, since IsAnyVehicleDueBack asks for the active board and that
  // throws when there is none. `ignoreSwitch` overrides the input switch alone; blockers,
  // missiles, crashes and open panels still refuse the touch.
  return rules.HasBoard() && !rules.IsGameOver() && (isInputEnabled || ignoreSwitch) && !missilesActive &&
         _inputBlockers == 0 && !IsAnyVehicleDueBack() && !ScreenManager::IsAnyPanelOpen() &&
         (!SurvivorAdapter::IsRunning() || SurvivorAdapter::Get().InputEnabled());
}

void InputController::Update() {
  if (const std::optional<Vec2> touch = Input::TouchBegan(); touch && AcceptsInput()) HandleTap(*touch);
}

void InputController::HandleTap(Vec2 screenPoint) {
  // Copied up front, so EndMove reports the booster that was armed at the touch even if a listener
  // disarms it on the way.
  const BoosterType booster = activeBoosterType;
  if (booster == BoosterType::Booster2 && !Pointer::IsOverUi(screenPoint)) {
    onHintTap.Raise();
    return EndMove(booster, nullptr);
  }
  const std::optional<RaycastHit> hit = Pick(screenPoint, kVehicleLayer);
  if (!hit) return;
  // The collider may sit on a child node, so the vehicle is looked up through its parents.
  // Whatever is on the vehicle layer must belong to one.
  Vehicle& vehicle = *hit->collider->GetNode().FindInParents<Vehicle>();
  // One that is out of play, or waits on the other board of a survivor run.
  if (!vehicle.IsVehicleInteractable() || &vehicle.Board() != &GameManager::Get().GetActiveLevelHandler()) return;

  vehicle.OnVehiclePreClick(hit->point);
  // OnVehiclePreClick has run by now even for a refused tap, but a refused tap raises no move
  // events.
  if (!vehicle.CanMove() || !vehicle.CanAnyVehicleMove() || (canMoveVehicle && !canMoveVehicle(vehicle))) return;
  if (booster == BoosterType::None) Drive(vehicle);
  if (booster == BoosterType::Booster1) {
    if (vehicle.Type() == VehicleType::PostTruck) return;  // The run cannot go on without it.
    Lift(vehicle);
  }
  EndMove(booster, &vehicle);
}

void InputController::Drive(Vehicle& vehicle) {
  // The vehicle acts first because its result feeds the events below; the rules then charge the
  // move before OnMoveSpent is raised.
  const Vehicle::TapResult tap = vehicle.OnVehicleClicked();
  GameManager::Get().OnVehicleClicked(vehicle);
  Oracle::OnAnyCrashStarting().Raise();
  Oracle::OnMoveSpent().Raise(&vehicle, tap.isHinted, !tap.isCrashPredicted);
  if (!tap.isCrashPredicted) Oracle::OnAnyVehicleLeft().Raise();
}

void InputController::Lift(Vehicle& vehicle) {
  if (vehicle.Type() == VehicleType::Bulldozer) {
    // A local list, so disabling a stone cannot disturb the loop, which runs from the last stone
    // to the first.
    const std::vector<Ref<Obstacle>> stones = vehicle.GetObstaclesInPath();
    for (auto stone = stones.rbegin(); stone != stones.rend(); ++stone) (*stone)->Disable();
  }
  onHelicopterTap.Raise(vehicle);
  Oracle::OnAnyVehicleLeft().Raise();
}

}  // namespace lark::gameplay
