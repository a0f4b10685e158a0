// Road works, with a sign that shows on which side vehicles pass them. The detour itself is the route's business.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class ConstructionArea : public PoolObject {
 public:
  static void Build(Node& root);

  // The sign pops up a moment later, each area at a time of its own.
  void Init(VehicleAlignment direction);
};

}  // namespace lark::gameplay
