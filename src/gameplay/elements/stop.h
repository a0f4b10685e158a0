// A stop catches a vehicle that was sent to it, and holds it until its next tap. Vehicles bound elsewhere pass through.
// Every catch runs the stuck check, and then loses the level if that was the last move.
#pragma once

#include "engine/physics/collider.h"
#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::gameplay {

class Vehicle;

// The trigger on the stop's cell. It keeps the board's `vehicleIntoStop`.
class StopCollider : public Component, public ContactListener {
 public:
  explicit StopCollider(Animator* animator) : _animator(animator) {}

  void Initialize(Coord cell);
  Coord StopCell() const { return _stopCell; }

  // With `isInit` the vehicle starts the level here.
  void VehicleEnter(Vehicle& vehicle, bool isInit);
  void VehicleExit(Vehicle& vehicle);
  // Holds a vehicle again that has been put back on this stop: no glide, no sound and no checks.
  void HoldAgain(Vehicle& vehicle);

 private:
  void OnTriggerEnter(Collider& other) override;
  void SetHolding(bool isHolding);

  Animator* _animator;
  Coord _stopCell;
  bool _isVehicleEnter = false;
};

// Its node is on the lower or left edge of the cell, where the middle of a car is that stands on it facing up or right.
class Stop : public PoolObject {
 public:
  static void Build(Node& root);

  void Initialize(Coord cell, Vec3 position, int tileRotation);
  Coord GetCoord() const { return _stopCollider->StopCell(); }
  StopCollider& GetStopCollider() const { return *_stopCollider; }

 private:
  StopCollider* _stopCollider = nullptr;
};

}  // namespace lark::gameplay
