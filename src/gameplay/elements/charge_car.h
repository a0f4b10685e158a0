// A car that cannot move until it has three charges.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class Charger;

class ChargeCar : public Vehicle {
 public:
  ChargeCar() : Vehicle(VehicleType::ChargeCar) {}

  bool NeedsCharge() const { return false; }
  void Collect(Charger& /*charger*/) {}
};

}  // namespace lark::gameplay
