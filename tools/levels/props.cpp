#include "tools/levels/props.h"

#include <fmt/format.h>

#include <set>

namespace lark::tools::levels {
namespace {

// The variants of one size of prop in each district: homes, the town centre, parkland and works. A building stands in
// one district only, so that each district is known by its buildings; trees and flowers grow in several.
struct Shape {
  Coord size;
  float chance;  // Of being used where it fits.
  std::array<std::vector<int>, kDistricts> variants;
};

const Shape kShapes[] = {
    {{3, 3}, 0.8f, {{{}, {1}, {2}, {3}}}},
    {{2, 3}, 0.6f, {{{}, {2}, {3}, {}}}},
    {{2, 2}, 0.4f, {{{1}, {3}, {2}, {4}}}},
    {{1, 2}, 0.55f, {{{1, 1, 2, 2, 6}, {5, 5, 10, 10, 3}, {3, 4, 7, 8, 8}, {9, 9, 9}}}},
    {{1, 1},
     0.6f,
     {{{1, 2, 4, 5, 5, 6, 6, 9}, {7, 8, 10, 11, 13, 13, 13}, {1, 2, 3, 3, 4, 10, 12}, {3, 12, 14, 14, 14}}}},
};
// The rim of the board is only lightly planted: it fades into the countryside, and the eye stays on the streets.
constexpr float kRimChance = 0.4f;
const std::vector<int> kRimPlants[kDistricts] = {{1, 2, 4, 9}, {1, 10, 4}, {1, 2, 3, 4, 10}, {3, 3, 2}};
// One landmark is enough for a town.
constexpr int kLandmarkCells = 6;

class Planter {
 public:
  Planter(LevelFile& level, District district, Rng& rng)
      : _level(level), _grid(level), _district(static_cast<int>(district)), _rng(rng) {
    for (const Cell& cell : _grid.Cells()) {
      if (cell.tileType == TileType::Empty) _free.insert(cell.coord);
    }
  }

  void PlantAll() {
    while (!_free.empty()) {
      std::set<Coord> block = TakeJoined(_free);
      const bool isRim = std::ranges::all_of(block, [&](Coord coord) { return _grid.IsEdge(coord); });
      for (const Shape& shape : kShapes) {
        const bool isPlant = shape.size == Coord{1, 1};
        if (isRim && !isPlant) continue;
        std::vector<Coord> corners(block.begin(), block.end());
        _rng.Shuffle(corners);
        const std::vector<int>& variants = isRim ? kRimPlants[_district] : shape.variants[_district];
        for (const Coord corner : corners) TryPlant(block, corner, shape, variants);
      }
    }
  }

 private:
  void TryPlant(std::set<Coord>& block, Coord corner, const Shape& shape, const std::vector<int>& variants) {
    if (variants.empty() || !_rng.Chance(shape.chance * (_grid.IsEdge(corner) ? kRimChance : 1))) return;
    const bool isTurned = shape.size.x != shape.size.y && _rng.Chance(0.5f);
    const Coord size = isTurned ? Across(shape.size) : shape.size;
    std::vector<Coord> cells;
    for (int i = 0; i < size.x * size.y; ++i) cells.push_back(corner + Coord{i / size.y, i % size.y});
    if (!std::ranges::all_of(cells, [&](Coord coord) { return block.contains(coord); })) return;

    const std::string code = fmt::format("LevelProps{}x{}VAR{}", shape.size.x, shape.size.y, _rng.Pick(variants));
    // No twins next door.
    const auto isTooNear = [&](const std::pair<std::string, Coord>& other) {
      const int distance = std::abs(other.second.x - corner.x) + std::abs(other.second.y - corner.y);
      return other.first == code && (std::ssize(cells) >= kLandmarkCells || distance <= 2 * std::ssize(cells) - 1);
    };
    if (std::ranges::any_of(_planted, isTooNear)) return;
    _planted.emplace_back(code, corner);
    const int group = cells.size() > 1 ? _groups++ : -1;
    for (const Coord coord : cells) {
      block.erase(coord);
      _level.tiles.push_back({code, coord, isTurned ? 2 : 0, group});
    }
  }

  LevelFile& _level;
  const Grid _grid;
  int _district;
  Rng& _rng;
  std::set<Coord> _free;
  std::vector<std::pair<std::string, Coord>> _planted;
  int _groups = 0;
};

}  // namespace

bool IsBuilding(std::string_view code) {
  constexpr std::string_view kBuildings[] = {
      "LevelProps1x1VAR5",  "LevelProps1x1VAR6", "LevelProps1x1VAR8", "LevelProps1x1VAR13", "LevelProps1x1VAR14",
      "LevelProps1x2VAR1",  "LevelProps1x2VAR2", "LevelProps1x2VAR5", "LevelProps1x2VAR6",  "LevelProps1x2VAR9",
      "LevelProps1x2VAR10", "LevelProps2x2VAR1", "LevelProps2x2VAR3", "LevelProps2x2VAR4",  "LevelProps2x3VAR2",
      "LevelProps3x3VAR1",  "LevelProps3x3VAR3"};
  return std::ranges::count(kBuildings, code) > 0;
}

void AddProps(LevelFile& level, District district, Rng& rng) { Planter(level, district, rng).PlantAll(); }

}  // namespace lark::tools::levels
