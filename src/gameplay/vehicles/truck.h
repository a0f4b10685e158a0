#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class MeshRenderer;
}

namespace lark::gameplay {

// Three cells long, and drives straight on. One template serves every skin: a truck is painted to match the cars.
class Truck : public Vehicle {
 public:
  Truck() : Vehicle(VehicleType::Truck) {}

  static void BuildTemplate(Node& root);
  void Init(int vehicleID, int stageIndex) override;

 protected:
  void OnThisVehicleClicked(bool crashPredicted) override;

 private:
  MeshRenderer* _body = nullptr;
};

}  // namespace lark::gameplay
