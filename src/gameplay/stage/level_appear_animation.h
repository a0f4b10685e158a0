#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "gameplay/pool/pool_object.h"

namespace lark::gameplay {

// Flies the objects from below the screen to where they stand, one after the other. No tap counts until they are there.
// Answers the flight of the last one.
Tween PlayAppearAnimations(Component& owner, const std::vector<Ref<PoolObjectBase>>& objects);

}  // namespace lark::gameplay
