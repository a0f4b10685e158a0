#include "gameplay/vehicles/direction_sprites.h"

#include <array>

namespace lark::gameplay {

DirectionSpriteItem DirectionSpriteOf(VehicleDirection direction) {
  // Each left-turning kind comes just before its mirror image.
  constexpr std::array kSprites = {"arrows/straight", "arrows/right", "arrows/u_right", "arrows/zigzag_right",
                                   "arrows/three_turn_right"};
  const auto index = static_cast<size_t>(direction);
  return {kSprites.at((index + 1) / 2), index % 2 == 1};
}

}  // namespace lark::gameplay
