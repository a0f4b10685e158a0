// A car that leaves by climbing onto the transporter of its group. No taps are taken between its own and its arrival
// there. One whose route misses the carrier drives off like any car.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class Transporter;

class TransporterCar : public Vehicle {
 public:
  TransporterCar() : Vehicle(VehicleType::TransporterCar) {}
  void Build(int look);

  // For the helicopter: books the slot over which to let the car go, and tells the car that it has come down there.
  Node& GetTransporterTransform();
  void OnDropped();

  void InitializeOnce() override;
  bool IsCrashPredicted() const override;
  void OnDestinationOverVisual() override;

 private:
  void Reset(bool isNewLevel) override;
  void OnSuccessfulClickToThis() override;
  void OnCarrierHit(Vehicle& transporter) override;
  void DestinationOver() override;
  void Climb();
  void FlyToSlot();

  Ref<Transporter> _transporter;
  Ref<Node> _slot;  // Once booked.
};

}  // namespace lark::gameplay
