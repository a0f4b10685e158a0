// The truck that the player escorts through a survivor run. One object serves both boards.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class PostTruck : public Vehicle {
 public:
  PostTruck() : Vehicle(VehicleType::PostTruck) {}

  void OnNewLevelStart() {
    isRoadOpen = isLeaving = false;
    isAlive = true;
  }

  bool isRoadOpen = false;

 protected:
  void StartDrive(const Route& route) override;
};

}  // namespace lark::gameplay
