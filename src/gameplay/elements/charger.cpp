/*
 * Waits on the road for a moving vehicle to touch it, or for its list of possible collectors to
 * run empty, and then hands itself to the level handler. Prepare subscribes to the events that can
 * shorten the list, and Collected unsubscribes before passing the battery on. PlayCollectAnimation
 * then flies it into the chosen car, disables it and reports back.
 */
#include "gameplay/elements/charger.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio/audio_manager.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/car_jumper.h"
#include "gameplay/models/palette.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

constexpr Box kTrigger{{0, 1, 0}, {2, 2, 2}};
constexpr float kBatteryScale = 1.3f;
constexpr float kCollectDuration = 0.7f;
constexpr float kLastMoveYDuration = 0.1f;
constexpr float kArcHeight = 10;
constexpr float kHoverHeight = 3;

}  // namespace

void Charger::Build() {
  Node& root = GetNode();
  root.Add<Collider>(kTrigger, Collider::Trigger);
  Node& glow = root.AddChild("Glow").SetLocalPosition(kUp * 0.15f).SetLocalEuler({90, 0, 0});
  glow.Add<SpriteRenderer>("particles/glow", Vec2(6)).color = palette::kLime.WithAlpha(0.75f);
  MeshRenderer& battery = AddMesh(root, "Battery", models::kBattery.Get());
  battery.GetNode().SetLocalScale(kBatteryScale);

  _animator = &root.Add<Animator>();
  _animator->Add("Battery")
      .Rotate(battery, {{0, {0, 12, 0}}, {0.8f, {0, 32, 0}}, {1.6f, {0, 12, 0}}})
      .Scale(glow, {{0, 0.85f}, {0.8f, 1.1f}, {1.6f, 0.85f}})
      .Loop();
  // Two full turns, timed to last exactly as long as the flight.
  _animator->Add("BatteryRotation").Rotate(battery, {{0, 0}, {kCollectDuration, {0, 720, 0}, Ease::OutQuad}});
}

void Charger::Prepare() {
  _isCollected = _hasSeenALift = false;
  _isListening = true;
  _vehiclesCanCollect.clear();
  // Only noted here. From then on Update checks the list each frame, and the flag stays set until
  // the next Prepare.
  Vehicle::OnPickedUpHeliBooster().Subscribe(this, [this](Vehicle&) { _hasSeenALift = true; });
  Vehicle::OnRouteChanged().Subscribe(this, &Charger::TryRemoveFromVehiclesCanCollect);
  CarJumper::OnCarJumperDisappear().Subscribe(this, &Charger::CheckVehicleCanCollect);
  // A random start keeps neighbouring batteries from swaying in step.
  _animator->Play("Battery", CosmeticRandom().Value());
}

// Runs on collection and again when the object is disabled, so it must be harmless to repeat.
void Charger::UnRegister() {
  _isListening = false;
  Vehicle::OnPickedUpHeliBooster().UnsubscribeAll(this);
  Vehicle::OnRouteChanged().UnsubscribeAll(this);
  CarJumper::OnCarJumperDisappear().UnsubscribeAll(this);
}

void Charger::TryAddToVehiclesCanCollect(Vehicle& vehicle) {
  // Keeps entries unique, so a vehicle can be announced more than once.
  if (std::ranges::count(_vehiclesCanCollect, Ref(vehicle)) == 0) _vehiclesCanCollect.emplace_back(vehicle);
}

void Charger::TryRemoveFromVehiclesCanCollect(Vehicle& vehicle) { std::erase(_vehiclesCanCollect, &vehicle); }

// The helicopter may have taken the one vehicle that would really have come: those that are left on the list can still
// board a transporter short of here, or turn off at a stop.
void Charger::Update() {
  if (_hasSeenALift) CheckVehicleCanCollect();
}

void Charger::CheckVehicleCanCollect() {
  // Vehicles that no longer exist are dropped together with those being lifted or carried.
  std::erase_if(_vehiclesCanCollect, [](const Ref<Vehicle>& vehicle) {
    return !vehicle || vehicle->isBeingPickedUp || vehicle->isBeingPickedUpByCarrier;
  });
  // An empty list collects the battery only while it is listening, so a check after collection has
  // no effect.
  if (_isListening && _vehiclesCanCollect.empty()) Collected();
}

void Charger::OnTriggerEnter(Collider& other) {
  const RigidBody* body = other.Body();
  Vehicle* vehicle = body ? body->GetNode().Find<Vehicle>() : nullptr;
  if (!_isListening || !vehicle || !vehicle->IsMoving()) return;
  // A moving vehicle needs just one of these: a charge car in its route, a stop as its goal, or a
  // place on the list.
  if (vehicle->isInRouteHaveChargeCar || vehicle->isMovingToStop ||
      std::ranges::count(_vehiclesCanCollect, Ref(vehicle)) > 0) {
    Collected();
  }
}

void Charger::Collected() {
  AudioManager::PlayAudio(AudioType::ChargerCollect);
  // Must come before the hand-over, so that no further contact or event can collect the same
  // battery twice.
  UnRegister();
  GameManager::Get().GetActiveLevelHandler().CollectCharge(*this);
}

void Charger::PlayCollectAnimation(Vehicle& car, Action complete) {
  _isCollected = true;
  _animator->Play("BatteryRotation");
  Node& node = GetNode();
  // Parented before the start position is read below, so the whole flight is in the car's space
  // and follows it if it moves.
  node.SetParent(car.GetNode());
  const Curve swell = Curve::Smooth({{0, 1}, {0.4f, 1.4f}, {1, 0.8f}});
  const auto fly = [&node, from = node.LocalPosition(), swell](float t) {
    // Sideways travel and the rise to the hover height are eased, and a sine arc is added on top.
    // From local height 0, halfway gives 1.5 + 10 = 11.5, and the end gives 3.
    const Vec3 along = Lerp(from, kUp * kHoverHeight, Evaluate(Ease::InOutSine, t));
    node.SetLocalPosition(along + kUp * (kArcHeight * std::sin(kPi * t))).SetLocalScale(swell.Evaluate(t));
  };
  // The 0.7 second flight is followed by a 0.1 second drop from the hover height into the car.
  Tween(this)
      .Value(0.f, 1.f, kCollectDuration, fly)
      .Ease(Ease::Linear)
      .Then()
      .MoveLocal(node, Vec3(0), kLastMoveYDuration)
      .Ease(Ease::InQuad)
      .OnComplete([this, complete] {
        Disable();
        complete();
      });
}

}  // namespace lark::gameplay
