// Costs moves when a vehicle passes it on red.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class TrafficLight : public PoolObject {
 public:
  // `direction` is the side on which its road lies; it covers one lane or two.
  void Init(VehicleAlignment /*direction*/, int /*lanes*/) {}
  void SetTextEnabled(bool /*isEnabled*/) {}
};

}  // namespace lark::gameplay
