#pragma once

#include "engine/render/sprite.h"
#include "gameplay/board/tile_code.h"

namespace lark::gameplay {

struct DirectionSpriteItem {
  Sprite sprite;
  bool flipX = false;
};

// The arrow that shows a vehicle's turns.
DirectionSpriteItem DirectionSpriteOf(VehicleDirection direction);

}  // namespace lark::gameplay
