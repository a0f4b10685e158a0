// Stones on the road. Their collider is solid and tagged "Obstacle".
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class Obstacle : public PoolObject {
 public:
  // Once it stands on its cell.
  void Init() { pendingPickedUp = false; }

  Coord initialCell;
  bool pendingPickedUp = false;  // A bulldozer is on its way; nothing crashes into it any more.
};

}  // namespace lark::gameplay
