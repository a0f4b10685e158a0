// Road works, with a sign that shows on which side vehicles pass them.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class ConstructionArea : public PoolObject {
 public:
  void Init(VehicleAlignment /*direction*/) {}
};

}  // namespace lark::gameplay
