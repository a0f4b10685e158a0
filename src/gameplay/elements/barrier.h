// Keeps the post truck in until every other vehicle has left. Its collider is solid and tagged "Barrier".
#pragma once

#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Barrier : public PoolObject {
 public:
  void Init() {}
};

}  // namespace lark::gameplay
