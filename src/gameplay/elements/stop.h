// A stop catches a vehicle that was sent to it, and holds it until its next tap.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Vehicle;

class StopCollider : public Component {
 public:
  Coord StopCell() const { return _stopCell; }
  void VehicleExit(Vehicle& /*vehicle*/) {}
  // Holds a vehicle again that has been put back on this stop: no glide, no sound and no checks.
  void HoldAgain(Vehicle& /*vehicle*/) {}

 private:
  Coord _stopCell;
};

class Stop : public PoolObject {
 public:
  void Initialize(Coord cell, Vec3 /*position*/, int /*tileRotation*/) { _cell = cell; }
  Coord GetCoord() const { return _cell; }

 private:
  Coord _cell;
};

class StopManager {
 public:
  static void ForceVehiclesEnterToStopForStart() {}
};

}  // namespace lark::gameplay
