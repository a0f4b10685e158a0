/*
 * Lets a tap trade the cars on two grid cells, and retires the jumper once its whole chain has
 * left. Init lays out the parts around the two cars, subscribes to the chain's vehicles and
 * registers the jumper with Oracle. A press only arms the button; the release runs Swap, which
 * builds the flights from the current grid, hands the exchange to Oracle straight away and leaves
 * the tween to show it while input is blocked. Each finished drive of a chain car leads to a check
 * that ends in Disappear when none of them is alive.
 */
#include "gameplay/elements/car_jumper.h"

#include "framework/audio/audio_manager.h"
#include "framework/audio/haptic_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper_tutorial_manager.h"
#include "gameplay/elements/ice_truck.h"
#include "gameplay/elements/stop_stuck_controller.h"
#include "gameplay/models/car_jumper_parts.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr float kFlightSeconds = 0.5f;
// Indexed by the side a car starts from and measured from the platform: Fly subtracts
// kCarLiftHeight because the car is already that high when the jump begins.
constexpr float kArcHeights[] = {14, 8};  // One car passes over the other.
constexpr Box kTapBox{{0, 0.8f, 0}, {kCellOffset, 1.6f, kCellOffset}};
constexpr float kCableSnapDegrees = 4;

constexpr float kCablesGoAt = 0.1f;
constexpr float kButtonGoesAt = 0.3f;
constexpr float kSparkSoundAt = 0.5f;
constexpr float kDestroyDelay = 1.4f;

struct StaticEvents {
  Event<> onCarJumperDisappear;
};

}  // namespace

Event<>& CarJumper::OnCarJumperDisappear() { return RunState<StaticEvents>().onCarJumperDisappear; }

void CarJumper::Build(Node& root) {
  CarJumper& jumper = root.Add<CarJumper>();
  root.tag = "CarJumper";
  // The order matters: side 0 belongs to targetCell1 and side 1 to targetCell2, which Init, CarOn
  // and Fly all rely on.
  for (Side& side : jumper._sides) side = {&AddJumperPlatform(root), &AddJumperCable(root)};
  jumper._button = &AddJumperButton(root);
  Node& tapBox = jumper._button->GetNode().AddChild("TapBox");
  tapBox.layer = kElementTapLayer;
  tapBox.Add<Collider>(kTapBox, Collider::Trigger);
}

void CarJumper::Init(LevelHandler& board) {
  _board = board;
  // The object is pooled, so flags left from an earlier use must not carry over.
  _isButtonTriggered = _isSwapping = false;
  // Both cells must hold a vehicle by now, since their initial poses place everything below.
  const std::array cars = {board.Data().grid.At(targetCell1).vehicle, board.Data().grid.At(targetCell2).vehicle};
  // The root moves first, because moving it after its parts have been given world positions would
  // carry them along.
  GetNode().SetPosition((cars[0]->initialPosition + cars[1]->initialPosition) / 2.f);
  for (size_t i = 0; i < cars.size(); ++i) {
    _sides[i].platform->GetNode().SetPosition(cars[i]->initialPosition).SetRotation(cars[i]->initialRotation);
    PlaceCable(_sides[i]);
  }
  // The button turns for pairs that lie mainly along x: offsets of 6 in x and 2 in z give 270
  // degrees, while equal offsets stay at 0.
  const Vec3 apart = glm::abs(cars[1]->initialPosition - cars[0]->initialPosition);
  _button->GetNode()
      .SetPosition(center)
      .SetLocalScale(scaleMultiplier)
      .SetRotation(FromYaw(apart.x > apart.z ? 270 : 0));

  // The list covers the whole chain, so a jumper whose own two cars have left still waits for the
  // others.
  _connectedCars = board.GetConnectedCarsForCell(targetCell1);
  for (const Ref<Vehicle>& car : _connectedCars) {
    car->moveStartToDestinationEvent.Subscribe(this, &CarJumper::OnVehicleMoveStartToDestination);
  }
  Oracle::CarJumpers().emplace_back(this);
}

// From the button to the platform; one that is nearly in line with the streets is laid exactly so.
void CarJumper::PlaceCable(const Side& side) const {
  const Vec3 way = side.platform->GetNode().Position() - center;
  // With x as the first argument, yaw 0 points along +z and 90 along +x.
  const float yaw = glm::degrees(std::atan2(way.x, way.z));
  const float street = YawOf(GetVehicleAlignment90(yaw));
  // Only z is stretched, so a long cable is no thicker than a short one.
  Node& cable = side.cable->GetNode().SetPosition(center).SetLocalScale({1, 1, glm::length(way)});
  // Against a street at 90, a cable at 93 is 3 degrees off and is laid at 90, while one at 95
  // keeps its own angle.
  cable.SetRotation(FromYaw(std::abs(DeltaAngle(yaw, street)) < kCableSnapDegrees ? street : yaw));
}

void CarJumper::PlayAppearAnimation() { _button->Play("ChainElementAppear"); }

// ---- The button ----

bool CarJumper::TakesTouches() const {
  // A lift anywhere on the board blocks the button, not just one of this jumper's own cars.
  const auto isLifted = [](const Ref<Vehicle>& vehicle) { return vehicle && vehicle->isBeingPickedUp; };
  return InputController::Get().AcceptsInput(CarJumperTutorialManager::IsWaitingForTap()) &&
         IceTruck::IsAllIcesReached() && std::ranges::none_of(_board->Data().vehicles, isLifted);
}

Vehicle* CarJumper::CarOn(size_t side) const {
  // Reads the live grid, so the answer for a side changes once the vehicles have been exchanged
  // there.
  Vehicle* car = _board->Data().grid.At(side == 0 ? targetCell1 : targetCell2).vehicle.Get();
  return car && car->IsVehicleInteractable() && !car->IsMoving() ? car : nullptr;
}

void CarJumper::OnPointerDown(const PointerEvent&) {
  if (!TakesTouches()) return;
  HapticManager::Play(HapticType::Medium_Intensity);
  // One available car is enough; it then flies alone to the other platform. The haptic above is
  // felt even when this check refuses the press.
  if (_connectedCars.empty() || (!CarOn(0) && !CarOn(1))) return;
  _button->Play("ChainElementPress");
  _isButtonTriggered = true;
}

void CarJumper::OnPointerExit(const PointerEvent&) {
  // Sliding off disarms the button, so a release after that does nothing.
  if (std::exchange(_isButtonTriggered, false)) _button->Play("ChainElementRelease");
}

void CarJumper::OnPointerUp(const PointerEvent&) {
  // Touches are checked again because a lift or a blocker may have begun since the press.
  if (!_isButtonTriggered || !TakesTouches()) return;
  Oracle::OnAnyMoveEndPreProcess().Raise(BoosterType::None, nullptr);
  Oracle::OnAnyMoveEndProcess().Raise(BoosterType::None, nullptr);
  AudioManager::PlayAudio(AudioType::CarJumperButtonClick);
  Swap();
  CarJumperTutorialManager::OnClickedToElement(center);
}

// ---- The swap ----

void CarJumper::Swap() {
  // A blocker, because the end of another vehicle's drive may turn the input switch on while the cars are in the air.
  InputController::Get().IncreaseBlockers();
  _isSwapping = true;
  // Unscaled time keeps this timeline running at its own pace whatever the game's time scale is.
  const Tween swap = Tween(this).Unscaled();
  for (size_t side = 0; side < _sides.size(); ++side) {
    _sides[side].platform->Play("CarLiftUp");
    if (Vehicle* car = CarOn(side)) swap.Add(Fly(*car, side));
  }
  swap.At(kCarLiftSeconds, Sfx(AudioType::CarJumperCarFly));
  swap.At(kCarLiftSeconds + kFlightSeconds, [this] {
    for (const Side& side : _sides) side.platform->Play("CarLiftDown");
  });
  // One lift up, the flight and one lift down: with kCarLiftSeconds as L, this falls at 2L + 0.5
  // seconds.
  swap.At(2 * kCarLiftSeconds + kFlightSeconds, Sfx(AudioType::CarJumperPlatformDownHit)).OnComplete([this] {
    _isSwapping = false;
    InputController::Get().DecreaseBlockers();
    // After a fail the blocker is still released, but input is not switched back on.
    if (!StopStuckController::Get().isFail) InputController::SetInputEnabled(true);
    GameManager::Get().OnChainAnimationEnded();
  });

  // OnPointerUp ends the tutorial stage only after Swap returns, so the tutorial's own tap is
  // still reported as such here.
  GameManager::Get().OnChainElementClicked(CarJumperTutorialManager::IsWaitingForTap());
  // Has to follow the loop above, where CarOn pairs each car with the platform it starts from.
  Oracle::SwapVehicles(targetCell1, targetCell2);
}

Tween CarJumper::Fly(Vehicle& car, size_t from) const {
  const Vec3 start = _sides[from].platform->GetNode().Position();
  const Vec3 target = _sides[1 - from].platform->GetNode().Position();
  const Vec3 lift = kUp * kCarLiftHeight;
  // A negative dot product with the car's right vector puts the target on its left, which selects
  // the side for the fly animation.
  const bool isLeft = glm::dot(target - start, car.GetNode().Right()) < 0;
  car.DisableHintIfActive();
  car.PlayLiftUpAnimation();
  return Tween(car)
      .Move(car, start + lift, kCarLiftSeconds)
      .Ease(kCarLiftEase)
      .Then([&car, isLeft] { car.PlayFlyAnimation(isLeft); })
      .Jump(car, target + lift, kArcHeights[from] - kCarLiftHeight, kFlightSeconds)
      .Then([&car] { car.PlayLiftDownAnimation(); })
      .Move(car, target, kCarLiftSeconds)
      .Ease(kCarLandingEase);
}

// ---- The end ----

// The cars stay on the list until the last has gone, because a revive may bring one back that needs the jumper again.
void CarJumper::OnVehicleMoveStartToDestination(Vehicle&) {
  const auto isInPlay = [](const Ref<Vehicle>& car) { return car && car->isAlive; };
  // The list is empty after the first success, so later calls stop here and Disappear runs once
  // per Init.
  if (_connectedCars.empty() || std::ranges::any_of(_connectedCars, isInPlay)) return;
  _connectedCars.clear();
  Disappear();
}

void CarJumper::Disappear() {
  // Taken off the list before the event is raised, so listeners that look there no longer find
  // this jumper.
  std::erase(Oracle::CarJumpers(), this);
  _board->OnCarJumperDestroyed();
  OnCarJumperDisappear().Raise();

  AudioManager::PlayAudio(AudioType::CarJumperPlatformDestroy);
  for (const Side& side : _sides) side.platform->Play("CarLiftDisappear");
  Tween(this)
      .Unscaled()
      .At(kCablesGoAt,
          [this] {
            for (const Side& side : _sides) side.cable->Play("CableDisappear");
          })
      .At(kButtonGoesAt, [this] { _button->Play("ChainElementDisappear"); })
      .At(kSparkSoundAt, Sfx(AudioType::CarJumperButtonDisappearSpark));
  // Later than the last cue at 0.5 seconds, which leaves the closing clips 0.9 seconds to play.
  DisableAfter(kDestroyDelay);
}

}  // namespace lark::gameplay
