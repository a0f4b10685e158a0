// Carries off the first stones on its route. They count as gone from its tap, and are put back if it has to back up.
// When the last bulldozer of a board has left, the stones that remain crumble away.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

class Bulldozer : public Vehicle {
 public:
  // Those in the scene.
  static int GetCount();

  Bulldozer() : Vehicle(VehicleType::Bulldozer) {}
  void Build();

  void OnPlaced() override;
  // Not while another one has yet to drive over a cell of its route.
  bool CanMove() const override;
  bool CanCarryObstacle() const override { return !_carried; }
  // Whether these are the first stones on its route, and whether no vehicle keeps it from them either.
  bool IsObstacleInThePath(const Ref<Obstacle>& obstacle) const;
  bool ObstacleCanBeRemovedOnRoad(const Ref<Obstacle>& obstacle) const;
  void OnWalkBackComplete() override;

 private:
  void Prepare() override;
  void OnThisVehicleClicked(bool crashPredicted) override;
  void DestinationOver() override;
  void OnAnyCrashEnded() override;
  void OnCollisionToObstacle(Obstacle& obstacle) override { PickUpObstacle(obstacle); }
  void OnTriggerEnterToObstacle(Obstacle& obstacle) override { PickUpObstacle(obstacle); }

  void ClaimFirstObstacle();
  void PickUpObstacle(Obstacle& obstacle);
  void ReleaseObstacle();
  void RestoreObstacle(Obstacle& obstacle);

  Animator* _animation = nullptr;
  Node* _scoop = nullptr;
  Ref<Obstacle> _claimed;
  Ref<Obstacle> _carried;
  Ref<Node> _parentOfCarried;
  Tween _seating;
};

}  // namespace lark::gameplay
