// A battery on the road, which a passing vehicle sends to a charge car.
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Vehicle;

class Charger : public PoolObject {
 public:
  bool IsCollected() const { return false; }
  void TryAddToVehiclesCanCollect(Vehicle& /*vehicle*/) {}
};

}  // namespace lark::gameplay
