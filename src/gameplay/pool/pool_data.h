// The template of every PoolObjectType that the game asks for.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "gameplay/pool/pool_object_type.h"

namespace lark::gameplay {

struct PoolContainer {
  PoolObjectType poolObjectType;
  NodeBuilder build;
  int poolAmount = 0;        // Copies made ahead, at start-up.
  bool isPoolObject = true;  // Otherwise each request builds a new copy, which ends with the scene.
};

using PoolData = std::vector<PoolContainer>;

// The game's table. Each folder that has templates adds its own rows.
PoolData LoadPoolData();

}  // namespace lark::gameplay
