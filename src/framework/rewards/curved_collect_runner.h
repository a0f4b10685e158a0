// What both kinds of reward flight share: the canvas that they cross, above every screen and deaf to touches.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace lark::inline framework {

// Owns the routines and tweens of all flights.
class CurvedCollectRunner final : public Component {};

class CurvedCollectRunnerHelper {
 public:
  // Made when first needed. It goes as soon as its scene starts to unload, and its flights end with no callbacks.
  static CurvedCollectRunner& GetRunner();
  static bool IsAnythingFlying();
};

// Flights go from middle to middle, wherever the pivots are.
Vec3 FlightPosition(const Node& node);
void SetFlightPosition(Node& node, Vec3 position);

}  // namespace lark::inline framework
