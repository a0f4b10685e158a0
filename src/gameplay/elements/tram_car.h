// A tram runs along the rail corners of its group, whatever the roads would allow (see route.h). Its track is laid
// along its whole route as it is placed, in the colour and with the sign of its line.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class MeshRenderer;
}

namespace lark::gameplay {

// One cell of track.
class RailRoad : public PoolObject {
 public:
  void Build();

  MeshRenderer* meshRenderer = nullptr;
};

class TramCar : public Vehicle {
 public:
  TramCar() : Vehicle(VehicleType::TramCar) {}
  void Build();

  // The group of its line.
  int GetId() const { return _group; }

  void OnPlaced() override;
  void OnWalkBackComplete() override;
  void ForceAbortMove(Vec3 stopPosition, bool isInit) override;

 private:
  void OnThisVehicleClicked(bool crashPredicted) override;
  void GenerateTramRouteVisual() const;

  MeshRenderer* _body = nullptr;
  Node* _sparks = nullptr;
  int _group = 0;
};

}  // namespace lark::gameplay
