// Walks to and fro across the road. Its trigger is tagged "Pedestrian".
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Pedestrian : public PoolObject {
 public:
  void Init(Vec3 /*start*/, Vec3 /*end*/) {}
  void StopWalking() {}
  void StopWalkSetInitialPosition() {}
  void KeepWalking(bool /*wasHit*/) {}
  void PlayIdle() {}
  void PlayHit(Vec3 /*direction*/) {}
};

}  // namespace lark::gameplay
