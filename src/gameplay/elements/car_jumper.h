// A button that swaps the cars on two platforms.
#pragma once

#include "gameplay/board/coord.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class CarJumper : public PoolObject {
 public:
  // Once the fields below are set.
  void Init() {}

  Coord targetCell1;
  Coord targetCell2;
  Vec3 center{0};  // Of the button.
  float scaleMultiplier = 1;
};

}  // namespace lark::gameplay
