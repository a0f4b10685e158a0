// A car that leaves a roundabout by the exit of its own colour. When it sets off for one, an arrow runs ahead of it.
#pragma once

#include <span>

#include "gameplay/vehicles/vehicle.h"

namespace lark::inline engine {
class MeshRenderer;
}

namespace lark::gameplay {

class RoundaboutCar : public Vehicle {
 public:
  RoundaboutCar() : Vehicle(VehicleType::RoundaboutCar) {}

  static void Build(Node& root);

  void OnPlaced() override;
  void Disable() override;

 protected:
  void Reset(bool isNewLevel) override;
  void OnThisVehicleClicked(bool crashPredicted) override;
  void OnAnyCrashEnded() override;

 private:
  void PrepareArrow();
  void ResetArrow();

  MeshRenderer* _paint = nullptr;
  MeshRenderer* _emblem = nullptr;
  Ref<Node> _arrowTrail;
};

// The points with each sharp corner replaced by a few points of a curve.
std::vector<Vec3> SmoothCorners(std::span<const Vec3> points);

}  // namespace lark::gameplay
