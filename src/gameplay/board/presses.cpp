/*
 * Pairs the presses of each group, and flips a tapped press together with its partner.
 */
#include "gameplay/board/presses.h"

#include <algorithm>

namespace lark::gameplay {

PressPartners ConnectPresses(const LevelFile& level) {
  PressPartners partners;
  for (const Tile& raised : level.tiles) {
    if (raised.Type() != TileType::Press || !raised.IsRaisedPress()) continue;
    const auto lowered = std::ranges::find_if(level.tiles, [&](const Tile& tile) {
      return tile.group == raised.group && tile.Type() == TileType::Press && !tile.IsRaisedPress();
    });
    if (lowered == level.tiles.end()) continue;
    // Raised presses A and B with one lowered C give A to C, B to C and C to B. Tapping A
    // therefore flips C too, while tapping C flips B.
    partners[raised.coord] = lowered->coord;
    partners[lowered->coord] = raised.coord;
  }
  return partners;
}

void FlipPresses(Grid& grid, const PressPartners& partners, Coord tapped) {
  const auto flip = [&](Coord coord) { grid.At(coord).isPressRaised = !grid.At(coord).isPressRaised; };
  flip(tapped);
  if (const auto partner = partners.find(tapped); partner != partners.end()) flip(partner->second);
}

}  // namespace lark::gameplay
