// A car that cannot move until chargers have filled its battery, one bar each, and it has started up.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class MeshRenderer;
}

namespace lark::gameplay {

class Charger;

class ChargeCar : public Vehicle {
 public:
  static constexpr int kChargesNeeded = 3;

  ChargeCar() : Vehicle(VehicleType::ChargeCar) {}
  void Build();

  // Charges that are still in the air count.
  bool NeedsCharge() const { return _collectedCharge < kChargesNeeded; }
  void Collect(Charger& charger);

  void OnPlaced() override;
  bool CanMove() const override { return Vehicle::CanMove() && _isAnimsCompleted; }
  bool IsAvailableForHint() const override;
  bool IsAnimating() const override;

 private:
  void Prepare() override;
  void PlayChargeCollectAnimation();
  void CheckActivate();

  Animator* _battery = nullptr;
  MeshRenderer* _body = nullptr;
  Tween _fill;
  int _collectedCharge = 0;
  int _completedCollectAnimations = 0;
  bool _isAnimsCompleted = false;
};

}  // namespace lark::gameplay
