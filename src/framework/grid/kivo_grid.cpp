/*
 * Lays out a rectangular grid of cells and tiles and finds how far a line of free cells reaches.
 * The measures go in first through InitGrid, then InitCells builds the columns, then InitTiles
 * puts tiles on them; cells and tiles read the shared measures to place themselves. A cell and its
 * tile refer to each other, and SetCurrentTile keeps both ends in step.
 */
#include "framework/grid/kivo_grid.h"

#include "engine/core/app_run.h"
#include "engine/scene/scene.h"

namespace lark::inline framework {
namespace {

constexpr const char* kPrefabBasePath = "GridPrefabs/";

struct Measures {
  int width = 0;
  int height = 0;
  int spacingX = 0;
  int spacingY = 0;
  int layerCount = 0;
};

Node& Instantiate(const std::string& name, Node& parent) { return Scene::Instantiate(kPrefabBasePath + name, parent); }

// With 4 cells at spacing 1, index 0 gives -1.5 and index 3 gives 1.5. The division comes after
// the cast, so the halves of an even count survive.
float Centred(int index, int count, int spacing) { return static_cast<float>(spacing * (2 * index - count + 1)) / 2; }

}  // namespace

BaseTileData BaseTileData::FromJson(const Json& record) {
  return {.tileName = record.value("tile_name", ""),
          .x = record.value("x_coord", 0),
          .y = record.value("y_coord", 0),
          .layer = record.value("current_layer", 0),
          .rotation = record.value("rotation", Direction::Up)};
}

// Sets the layer under which SetCurrentTile files the tile, so an override has to call this one
// too.
void BaseTile::Init(const Json& tileData) {
  const BaseTileData data = BaseTileData::FromJson(tileData);
  _layer = data.layer;
  GetNode().SetEuler({0, ToEuler(data.rotation), 0}).SetPosition(KivoGrid::GetCellPosition(data.x, data.y));
}

void BaseCell::InitCell(int x, int y, int layerCount) {
  _x = x;
  _y = y;
  _currentTiles.resize(layerCount);
  GetNode().SetPosition(KivoGrid::GetCellPosition(x, y));
}

void BaseCell::SetCurrentTile(BaseTile& tile) {
  // A layer out of range throws here, before anything has changed. A tile that already stands here
  // is itself detached, so the next line has nothing to clear and the last two join it again.
  if (BaseTile* displaced = GetCurrentTile(tile.Layer())) displaced->_currentCell = nullptr;
  if (tile._currentCell) tile._currentCell->SetCurrentTileToNull(tile.Layer());
  tile._currentCell = this;
  _currentTiles.at(tile.Layer()) = tile;
}

void KivoGrid::InitGrid(int width, int height, int spacingX, int spacingY, int layerCount) {
  RunState<Measures>() = {width, height, spacingX, spacingY, layerCount};
}

bool KivoGrid::IsInBounds(int x, int y) {
  const Measures& measures = RunState<Measures>();
  return x >= 0 && x < measures.width && y >= 0 && y < measures.height;
}

Vec3 KivoGrid::GetCellPosition(int x, int y) {
  const Measures& measures = RunState<Measures>();
  return {Centred(x, measures.width, measures.spacingX), 0, Centred(y, measures.height, measures.spacingY)};
}

void KivoGrid::InitCells() {
  const Measures& measures = RunState<Measures>();
  Node& parent = Scene::Root().AddChild("Cells");
  _cells.assign(measures.width, {});
  for (int x = 0; x < measures.width; ++x) {
    for (int y = 0; y < measures.height; ++y) {
      BaseCell& cell = Instantiate("Cell", parent).Get<BaseCell>();
      cell.InitCell(x, y, measures.layerCount);
      _cells[x].emplace_back(cell);
    }
  }
}

void KivoGrid::InitTiles(const std::vector<Json>& tileDatas) {
  Node& parent = Scene::Root().AddChild("Tiles");
  std::vector<BaseTile*> tiles;
  for (const Json& record : tileDatas) {
    const BaseTileData data = BaseTileData::FromJson(record);
    BaseCell* cell = GetCell(data.x, data.y);
    Require(cell, "The tile {} at ({}, {}) lies outside the grid", data.tileName, data.x, data.y);
    BaseTile& tile = Instantiate(data.tileName, parent).Get<BaseTile>();
    // Init has to come before SetCurrentTile, as it reads the tile's layer. Of two tiles on one
    // cell and layer the later stays; the earlier keeps its node but has no cell.
    tile.Init(record);
    cell->SetCurrentTile(tile);
    tiles.push_back(&tile);
  }
  for (BaseTile* tile : tiles) tile->AfterAllTilesInit();
}

// The bounds come from the shared measures, not from _cells, so a cell within them throws if
// InitCells has not run yet.
BaseCell* KivoGrid::GetCell(int x, int y) const { return IsInBounds(x, y) ? _cells.at(x).at(y).Get() : nullptr; }

bool KivoGrid::IsCellReachable(int x, int y, int layer) const {
  const BaseCell* cell = GetCell(x, y);
  return cell && cell->IsCellReachable(layer);
}

KivoGrid::Coordinate KivoGrid::GetNextCoordinateToDirection(int x, int y, Direction direction) {
  switch (direction) {
    case Direction::Up:
      return {x, y + 1};
    case Direction::Right:
      return {x + 1, y};
    case Direction::Down:
      return {x, y - 1};
    case Direction::Left:
      return {x - 1, y};
    default:
      return {x, y};
  }
}

KivoGrid::Coordinate KivoGrid::GetLastReachableCellToDirection(int x, int y, int layer, Direction direction) const {
  Coordinate at{x, y};
  while (true) {
    const Coordinate next = GetNextCoordinateToDirection(at.x, at.y, direction);
    // In a row of 5 cells, going right from x = 0 with a tile at 3 ends at 2. The start cell is
    // not tested, and the first comparison ends the walk for a direction that has no step.
    if (next == at || !IsCellReachable(next.x, next.y, layer)) return at;
    at = next;
  }
}

}  // namespace lark::inline framework
