/*
 * Takes a car from its tap, or from the helicopter, to a slot on its group's carrier. The slot is
 * booked before the drive begins; meeting the carrier, being dropped or reaching the end of the
 * route then leads to Climb, which detaches the car from play and flies it into the slot. Input is
 * switched off at a booked tap and on again in Climb. A car without a slot never climbs and is
 * disabled like one that has left.
 */
#include "gameplay/elements/transporter_car.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/transporter.h"
#include "gameplay/models/special_vehicles.h"
#include "gameplay/models/vehicle_parts.h"
#include "gameplay/rules/input_controller.h"
#include "gameplay/rules/oracle.h"
#include "gameplay/vehicles/vehicle_movement.h"
#include "gameplay/vehicles/vehicle_template.h"

namespace lark::gameplay {
namespace {

constexpr Vec3 kTargetScale{0.62f, 0.55f, 0.42f};
constexpr float kFlyHeight = 7;
constexpr float kFlyDuration = 0.45f;
constexpr float kSettleDuration = 0.2f;  // After a drop from the helicopter.

}  // namespace

void TransporterCar::Build(int look) {
  AddMesh(BuildVehicle(*this, ArrowPlace{kCarRoofHeight, -0.8f}), "Body", models::TransporterCarMesh(look));
}

void TransporterCar::InitializeOnce() {
  Vehicle::InitializeOnce();
  // The grid has made sure that there is one.
  _transporter = *std::ranges::find_if(Board().Data().transporters,
                                       [this](const Ref<Transporter>& carrier) { return carrier->IsCarrierOf(*this); });
  // From here on the carrier counts this car among those it waits for.
  _transporter->AddVehicle(*this);
}

void TransporterCar::Reset(bool isNewLevel) {
  Vehicle::Reset(isNewLevel);
  // The slot is cleared as it is tested, so a booking is given back once and a car without one
  // leaves the carrier alone.
  if (std::exchange(_slot, nullptr)) _transporter->CancelBooking(*this);
}

// A closed barrier beyond the carrier is not in its way.
bool TransporterCar::IsCrashPredicted() const {
  // Meeting its own carrier is an arrival, so the general prediction is not asked when the carrier
  // comes first.
  return Oracle::GetFirstInThePath(*this).vehicle != _transporter.Get() && Vehicle::IsCrashPredicted();
}

Node& TransporterCar::GetTransporterTransform() {
  if (!_slot) _slot = _transporter->RequestVehicleTransform(*this);
  // With no slot left the helicopter still needs a place to go, and gets the carrier itself.
  return _slot ? *_slot : _transporter->GetNode();
}

void TransporterCar::OnSuccessfulClickToThis() {
  // Only a car that the helicopter holds, or that has the carrier in its way, books. The rest keep
  // an empty slot and leave input on.
  if (isBeingPickedUp || std::ranges::count(Oracle::GetEntry(*this).vehicles, Ref<Vehicle>(_transporter)) > 0) {
    GetTransporterTransform();
  }
  Vehicle::OnSuccessfulClickToThis();
  if (!_slot) return;
  _transporter->PlayLoading();
  InputController::SetInputEnabled(false);
}

// Not a car that is pushed, or that hangs under the helicopter.
void TransporterCar::OnCarrierHit(Vehicle& transporter) {
  if (_transporter.Get() == &transporter && isLeaving && IsMoving()) Climb();
}

void TransporterCar::OnDropped() {
  // DestinationOver may call this for a car that is climbing already.
  if (isBeingPickedUpByCarrier) return;
  OnPickedUpHeliBooster().Raise(*this);
  Climb();
  if (!_slot) Disable();
}

// However a car with a booking has got this far, the carrier must not be left waiting for it.
void TransporterCar::DestinationOver() {
  if (isBeingPickedUp) OnDropped();
  Climb();
  Vehicle::DestinationOver();
}

void TransporterCar::OnDestinationOverVisual() {
  Vehicle::OnDestinationOverVisual();
  // A climbing car has to stay visible, as it now rides on the carrier.
  if (!isBeingPickedUpByCarrier) Disable();
}

void TransporterCar::Climb() {
  // Several paths lead here, and only the first with a slot gets through. Without a slot the flag
  // stays unset, which is how OnDestinationOverVisual knows to disable the car.
  if (!_slot || std::exchange(isBeingPickedUpByCarrier, true)) return;
  Movement().Reset();
  SetPhysics(false);
  parts.tapBox->SetActive(false);
  parts.arrow->SetEnabled(false);
  SetTrial(false);
  RemoveOracleEvents();
  FlyToSlot();

  _transporter->SetPhysics(false);
  InputController::SetInputEnabled(true);
  moveStartToDestinationEvent.Raise(*this);
  OnDestinationOver();
}

void TransporterCar::FlyToSlot() {
  Node& node = GetNode();
  node.SetParent(*_slot);
  const float seconds = isBeingPickedUp ? kSettleDuration : kFlyDuration;
  // The start is read after the change of parent, so it is an offset from the slot and the flight
  // ends at zero. Halfway through, OutQuad has covered three quarters: a quarter of the offset is
  // left, with the full arc of 7 on top. A drop has no arc.
  const auto fly = [&node, from = node.LocalPosition(), height = isBeingPickedUp ? 0 : kFlyHeight](float t) {
    node.SetLocalPosition(from * (1 - Evaluate(Ease::OutQuad, t)) + kUp * (height * std::sin(kPi * t)));
  };
  // The flight eases itself, so its value must run linearly. The carrier counts the landing only
  // when the whole tween completes.
  Tween(this)
      .Value(0.f, 1.f, seconds, fly)
      .Ease(Ease::Linear)
      .RotateLocal(node, Vec3(0), seconds)
      .Scale(node, kTargetScale, seconds)
      .Ease(Ease::InQuad)
      .OnComplete(_transporter->Bind(&Transporter::OnClimbAnimComplete));
}

}  // namespace lark::gameplay
