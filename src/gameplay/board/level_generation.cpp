/*
 * Sets up the record of one board and turns world points back into cells.
 */
#include "gameplay/board/level_generation.h"

namespace lark::gameplay {

LevelGenerationData::LevelGenerationData(LevelFile level, Vec3 offset, int index)
    : LevelGenerationData(level, Grid(level), offset, index) {}

LevelGenerationData::LevelGenerationData(LevelFile level, Grid grid, Vec3 offset, int index)
    : levelData(std::move(level)), grid(std::move(grid)), offset(offset), index(index) {}

Coord LevelGenerationData::GetCoordFromPosition(Vec3 point) const {
  // Half a cell is added before the cut to int, so a point 2.4 cells along gives 2 and one 2.6
  // cells along gives 3.
  const Vec3 cells = (point - offset + kCellOffset / 2) / kCellOffset;
  return {static_cast<int>(cells.x), static_cast<int>(cells.z)};
}

}  // namespace lark::gameplay
