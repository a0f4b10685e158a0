// The looks of a roundabout. The way round it is the route's business.
#pragma once

#include "gameplay/board/level_generation.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class AllRoundabout : public PoolObject {
 public:
  // Once the roads of the board have been laid.
  void Initialize(LevelGenerationData& /*board*/, const RoundaboutLayout& /*layout*/) {}
};

}  // namespace lark::gameplay
