// A generic layered grid for games built on the framework: a rectangle of cells, centred on the origin, each holding
// one tile per layer. Cells and tiles are made from the templates "GridPrefabs/Cell" and "GridPrefabs/<tile_name>".
// (The traffic board has a grid of its own.)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/utility/direction.h"

namespace lark::inline framework {

class BaseCell;

// The keys that every tile record has.
struct BaseTileData {
  std::string tileName;
  int x = 0;
  int y = 0;
  int layer = 0;
  Direction rotation = Direction::Up;

  static BaseTileData FromJson(const Json& record);
};

class BaseTile : public Component {
 public:
  // A subclass reads its own keys from the record too.
  virtual void Init(const Json& tileData);
  virtual void AfterAllTilesInit() {}

  int Layer() const { return _layer; }
  BaseCell* CurrentCell() const { return _currentCell.Get(); }

 private:
  friend class BaseCell;

  int _layer = 0;
  Ref<BaseCell> _currentCell;
};

// A layer that the grid does not have throws.
class BaseCell : public Component {
 public:
  virtual void InitCell(int x, int y, int layerCount);
  virtual bool IsCellReachable(int layer) const { return !GetCurrentTile(layer); }

  BaseTile* GetCurrentTile(int layer) const { return _currentTiles.at(layer).Get(); }
  // Takes the tile off the cell it stood on. A tile that was here on the same layer is left without a cell.
  void SetCurrentTile(BaseTile& tile);
  void SetCurrentTileToNull(int layer) { _currentTiles.at(layer) = nullptr; }

  int X() const { return _x; }
  int Y() const { return _y; }

 private:
  std::vector<Ref<BaseTile>> _currentTiles;
  int _x = 0;
  int _y = 0;
};

class KivoGrid {
 public:
  struct Coordinate {
    int x = 0;
    int y = 0;
    bool operator==(const Coordinate&) const = default;
  };

  // The measures are shared by all grids, so that cells and tiles can place themselves.
  static void InitGrid(int width, int height, int spacingX, int spacingY, int layerCount);
  static bool IsInBounds(int x, int y);
  static Vec3 GetCellPosition(int x, int y);

  void InitCells();
  void InitTiles(const std::vector<Json>& tileDatas);

  // Null outside the grid.
  BaseCell* GetCell(int x, int y) const;
  bool IsCellReachable(int x, int y, int layer) const;
  // There is no step in a diagonal direction.
  static Coordinate GetNextCoordinateToDirection(int x, int y, Direction direction);
  Coordinate GetLastReachableCellToDirection(int x, int y, int layer, Direction direction) const;

 private:
  std::vector<std::vector<Ref<BaseCell>>> _cells;  // by x, then y
};

}  // namespace lark::inline framework
