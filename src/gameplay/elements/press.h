// One of a pair of bollards, of which one is raised. It keeps `isPressRaised` of its cell up to date.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Press : public PoolObject {
 public:
  void Initialize(Coord /*cell*/, int /*group*/, bool /*isBlock*/, Vec3 /*position*/) {}
  // Refuses taps while a leaving vehicle is on its way over the pair.
  void SetForceInterruptClickable(bool /*state*/) {}
  void OnVehicleCrashed() {}
};

class PressHelper {
 public:
  static void ConnectPresses() {}
};

}  // namespace lark::gameplay
