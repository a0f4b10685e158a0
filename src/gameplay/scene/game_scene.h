// The game scene: the cameras, the rules and the level's entry, and the HUD, boosters, tutorials and survivor parts
// that stand on them.
#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

void BuildGameScene(Node& root);

}  // namespace lark::gameplay
