/*
 * Builds a small grid from level data and checks where tiles stand, how far a walk gets and what
 * happens when a tile changes cells. The grid's size is set first, then the cells are made, and
 * then the tiles are placed on them.
 */
#include "framework/grid/kivo_grid.h"

#include "engine/scene/scene.h"
#include "framework/levels/level_data_base.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using KivoGridTest = test::EngineTest;
using Coordinate = KivoGrid::Coordinate;

Json Crate(int x, int y) { return {{"tile_name", "Crate"}, {"x_coord", x}, {"y_coord", y}, {"rotation", 2}}; }

TEST_F(KivoGridTest, TilesStandOnCentredCellsAndStopAWalkOnTheirLayer) {
  Scene::DefineTemplate("GridPrefabs/Cell", [](Node& node) { node.Add<BaseCell>(); });
  Scene::DefineTemplate("GridPrefabs/Crate", [](Node& node) { node.Add<BaseTile>(); });
  KivoGrid grid;
  const auto level = LevelDataBase<>::FromJson(
      {{"width", 4}, {"height", 2}, {"tiles", {Crate(2, 0), Crate(0, 1)}}, {"custom_level_properties", {{"Move", 9}}}});
  EXPECT_EQ(level.customLevelProperties.move, 9);
  KivoGrid::InitGrid(level.width, level.height, 2, 2, 2);
  grid.InitCells();
  grid.InitTiles(level.tiles);

  BaseTile& crate = *grid.GetCell(2, 0)->GetCurrentTile(0);
  // The 4 by 2 grid is centred on the origin with cells 2 wide: x is (2 - 1.5) * 2 = 1 and z is (0
  // - 0.5) * 2 = -1.
  EXPECT_EQ(crate.GetNode().Position(), Vec3(1, 0, -1));
  EXPECT_NEAR(crate.GetNode().Euler().y, 90, 0.1f);
  EXPECT_EQ(grid.GetLastReachableCellToDirection(0, 0, 0, Direction::Right), (Coordinate{1, 0}));
  EXPECT_EQ(grid.GetLastReachableCellToDirection(0, 0, 1, Direction::Right), (Coordinate{3, 0}));
  EXPECT_EQ(grid.GetLastReachableCellToDirection(0, 0, 0, Direction::UpRight), (Coordinate{0, 0}));

  // The moved crate frees (0, 1) and pushes the old one out of its cell.
  grid.GetCell(2, 0)->SetCurrentTile(*grid.GetCell(0, 1)->GetCurrentTile(0));
  EXPECT_FALSE(crate.CurrentCell());
  EXPECT_TRUE(grid.IsCellReachable(0, 1, 0));

  EXPECT_FALSE(grid.GetCell(-1, 0));
  EXPECT_ANY_THROW(grid.IsCellReachable(0, 0, 2));
  // x runs from 0 to 3 here, so 4 is off the grid.
  EXPECT_ANY_THROW(grid.InitTiles({Crate(4, 0), Crate(0, 0)}));
}

}  // namespace
}  // namespace lark
