#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

// Three cells long, and drives straight on.
class Truck : public Vehicle {
 public:
  Truck() : Vehicle(VehicleType::Truck) {}

 protected:
  void OnThisVehicleClicked(bool crashPredicted) override;
};

}  // namespace lark::gameplay
