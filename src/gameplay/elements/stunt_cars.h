// Two cars whose arrows have more turns than usual, and which show off while they take them. Their stunts move only the
// visual, so they crash exactly as a plain car would.
#pragma once

#include "gameplay/vehicles/vehicle.h"

namespace lark::gameplay {

// Drifts through its three turns.
class ThreeTurnCar : public Vehicle {
 public:
  ThreeTurnCar() : Vehicle(VehicleType::ThreeTurnCar) {}
  void Build();

  void InitializeOnce() override;
  void OnMoveStart(float distance, bool isCrashPredicted, float duration, bool dividedMove) override;
  void OnPreTurnStart(TurnDirection direction) override;
  void ForceAbortMove(Vec3 stopPosition, bool isInit) override;

 private:
  void EndDrift();

  Node* _driftTrails = nullptr;
  int _turnCount = 0;
};

// Takes each turn on two wheels.
class ZigZagCar : public Vehicle {
 public:
  ZigZagCar() : Vehicle(VehicleType::ZigZagCar) {}
  void Build();

  void OnTurnStart(TurnDirection direction) override;

 private:
  void Prepare() override;

  Animator* _trailAnimation = nullptr;
  int _playedAnimationCount = 0;
};

}  // namespace lark::gameplay
