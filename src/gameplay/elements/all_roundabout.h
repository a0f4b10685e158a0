// The looks of a roundabout: the ring, and a coloured sign on each of its exits. The way round it is the route's
// business. Its island is only paint, because vehicles without a colour drive straight over it.
#pragma once

#include "gameplay/board/level_generation.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

class AllRoundabout : public PoolObject {
 public:
  static void Build(Node& root);

  // Once the roads of the board have been laid.
  void Initialize(LevelGenerationData& board, const RoundaboutLayout& layout);
};

}  // namespace lark::gameplay
