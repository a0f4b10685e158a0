/*
 * Flies a helicopter in, hangs the vehicle beneath it and takes both away, as one tween set up in
 * Fly. While _isCarrying is set, each update places the vehicle under the helicopter; the steps of
 * the flight only switch that flag. A transporter car gets an extra leg from AddDrop, which lets
 * go of it over its slot. Finish then reports the vehicle as done.
 */
#include "gameplay/boosters/helicopter.h"

#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/transporter_car.h"
#include "gameplay/models/effects.h"
#include "gameplay/models/helicopter_model.h"
#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {
namespace {

// A plain flight takes 0.9 + 0.35 + 1.1 = 2.35 s; the stop at the transporter comes on top.
constexpr float kArriveSeconds = 0.9f;
constexpr float kStaySeconds = 0.35f;
constexpr float kLeaveSeconds = 1.1f;
constexpr float kBlendSeconds = 0.35f;
constexpr Vec3 kExitCameraOffset{45, -45, 25};

constexpr float kToTransporterSeconds = 0.6f;
constexpr float kOverTransporterHeight = 25;
constexpr float kCarFallSeconds = 1;
constexpr float kOverTransporterSeconds = 0.15f;

}  // namespace

void Helicopter::Fetch(Vehicle& vehicle) {
  Scene::Root().AddChild("Helicopter", BuildHelicopterModel).Add<Helicopter>(vehicle).Fly();
}

// A vehicle at x = 2 is fetched from the left, one at x = 0 or less from the right.
Helicopter::Helicopter(Vehicle& vehicle) : _vehicle(vehicle), _isFromLeft(vehicle.GetNode().Position().x > 0) {}

void Helicopter::Fly() {
  const Vec3 mirror(_isFromLeft ? -1 : 1, 1, 1);
  const Vec3 parked = _vehicle->GetNode().Position();
  const LevelHandler& board = _vehicle->Board();
  // Mirrored before the offset is added, so the side is switched about the board's own origin and
  // not the world's.
  GetNode().SetPosition(board.GetSafeEdgePoint() * mirror + board.Data().offset).SetRotation(FromYaw(180));
  Play("arriving");

  const Tween flight(this);
  FlyTo(flight, parked + kUp * kHelicopterHoverHeight, kArriveSeconds, Ease::OutCubic, Ease::InOutSine);
  flight.Then([this, parked] {
    _isCarrying = true;
    GetNode().Get<Animator>().CrossFade("heli_staying_on_vehicle", kBlendSeconds);
    ParticleSettings dust = PuffBurst(kWhite, 3);
    // The dust hangs on the helicopter's node but has to stay where the vehicle was parked when
    // the helicopter leaves.
    dust.worldSpace = true;
    dust.sorting = {};
    AddParticles(GetNode(), "Downwash", dust).GetNode().SetPosition(parked + kUp);
  });
  flight.Wait(kStaySeconds);

  if (_vehicle->Type() == VehicleType::TransporterCar) {
    AddDrop(flight);
  } else {
    flight.Then([this] { _vehicle->OnHeliStartToLeave(); });
  }

  flight.Then([this] { Play("leaving"); });
  FlyTo(flight, (Camera::Main()->GetNode().Position() + kExitCameraOffset) * mirror, kLeaveSeconds, Ease::InCubic,
        Ease::InOutSine);
  flight.OnComplete([this] { Finish(); }).OnUpdate([this] {
    // The same height as the arrival's target, so the vehicle does not jump when it is taken:
    // parked + hover - hover is parked.
    if (_isCarrying) _vehicle->GetNode().SetPosition(GetNode().Position() - kUp * kHelicopterHoverHeight);
  });
}

void Helicopter::AddDrop(const Tween& flight) {
  // Fly has checked the type; for any other vehicle the cast would throw.
  auto& car = dynamic_cast<TransporterCar&>(*_vehicle);
  const Node& slot = car.GetTransporterTransform();
  FlyTo(flight, slot.Position() + kUp * kOverTransporterHeight, kToTransporterSeconds, Ease::InOutSine, Ease::OutCubic);
  // Must be cleared before the car's own fall starts, or the update would pull it back under the
  // helicopter every frame.
  flight.Rotate(car, slot.Rotation(), kToTransporterSeconds).Then([this] { _isCarrying = false; });
  flight.Move(car, slot.Position(), kCarFallSeconds).Ease(Ease::InCubic).Then([&car] { car.OnDropped(); });
  flight.Wait(kOverTransporterSeconds);
}

void Helicopter::FlyTo(const Tween& flight, Vec3 target, float seconds, Ease sideways, Ease upwards) {
  for (const int axis : {0, 1, 2}) {
    // Each axis has its own tween, so that the height (axis 1) can ease differently from the
    // sideways movement.
    flight.To(Channel::Position(this).Axis(axis), target[axis], seconds).Ease(axis == 1 ? upwards : sideways);
  }
}

void Helicopter::Play(std::string_view phase) {
  const std::string state = fmt::format("heli_{}_from_{}", phase, _isFromLeft ? "left" : "right");
  // Gives names such as heli_arriving_from_left. The arrival starts at once, as there is no pose
  // to blend from; leaving with a vehicle blends over 0.35 s.
  GetNode().Get<Animator>().CrossFade(state, _isCarrying ? kBlendSeconds : 0);
}

void Helicopter::Finish() {
  GetNode().Destroy();
  _vehicle->OnDestinationOver();
  // Still set only if the vehicle left with the helicopter; a dropped car has had OnDropped
  // instead. Clearing it stops any later update from moving the vehicle.
  if (std::exchange(_isCarrying, false)) _vehicle->OnDestinationOverVisual();
}

}  // namespace lark::gameplay
