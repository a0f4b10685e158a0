#include "tools/levels/props.h"

#include <fmt/format.h>

#include <set>

namespace lark::tools::levels {
namespace {

// The variants of one size of prop, by the character of a block: homes, shops and parks.
struct Shape {
  Coord size;
  float chance;  // Of being used where it fits.
  std::array<std::vector<int>, 3> variants;
};

const Shape kShapes[] = {
    {{3, 3}, 0.8f, {{{1}, {1}, {}}}},
    {{2, 3}, 0.6f, {{{2}, {2}, {}}}},
    {{2, 2}, 0.35f, {{{1}, {}, {2}}}},
    {{1, 2}, 0.55f, {{{1, 1, 2, 2, 4, 6}, {2, 4, 5, 5, 7}, {3, 7, 8, 8}}}},
    {{1, 1}, 0.6f, {{{1, 2, 4, 5, 5, 6, 6, 10}, {1, 5, 6, 7, 8, 9, 11}, {1, 1, 2, 3, 3, 4, 9, 10, 12}}}},
};
constexpr int kCharacters[] = {0, 0, 0, 1, 2, 2};
constexpr int kPark = 2;
// One town hall and one school are enough for a town.
constexpr int kLandmarkCells = 6;
// The rim of the board is only lightly planted: it fades into the countryside, and the eye stays on the streets.
constexpr float kRimChance = 0.4f;

class Planter {
 public:
  Planter(LevelFile& level, Rng& rng) : _level(level), _grid(level), _rng(rng) {
    for (const Cell& cell : _grid.Cells()) {
      if (cell.tileType == TileType::Empty) _free.insert(cell.coord);
    }
  }

  void PlantAll() {
    while (!_free.empty()) {
      std::set<Coord> block = TakeBlock();
      const bool isRim = std::ranges::all_of(block, [&](Coord coord) { return _grid.IsEdge(coord); });
      const int character = isRim ? kPark : _rng.Pick(kCharacters);
      for (const Shape& shape : kShapes) {
        std::vector<Coord> corners(block.begin(), block.end());
        _rng.Shuffle(corners);
        for (const Coord corner : corners) TryPlant(block, corner, shape, shape.variants[character]);
      }
    }
  }

 private:
  std::set<Coord> TakeBlock() {
    std::set<Coord> block;
    for (std::vector<Coord> open{*_free.begin()}; !open.empty();) {
      const Coord at = open.back();
      open.pop_back();
      if (!_free.erase(at)) continue;
      block.insert(at);
      for (const VehicleAlignment side : kAlignments) open.push_back(at + StepOf(side));
    }
    return block;
  }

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
  Rng& _rng;
  std::set<Coord> _free;
  std::vector<std::pair<std::string, Coord>> _planted;
  int _groups = 0;
};

}  // namespace

void AddProps(LevelFile& level, Rng& rng) { Planter(level, rng).PlantAll(); }

}  // namespace lark::tools::levels
