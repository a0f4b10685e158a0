#include "tools/levels/streets.h"

#include <map>
#include <set>

namespace lark::tools::levels {
namespace {

// Cells between two streets: the least that parks a car, and the most before a town looks empty.
constexpr int kNarrowestBlock = 2;
constexpr int kWidestBlock = 5;
constexpr int kFewestExits = 4;
constexpr int kAlleyTries = 60;

enum class Symmetry { None, Mirror, HalfTurn };

// The streets that cross one axis: the first cell of each, and its lanes.
using Lines = std::map<int, int>;

std::optional<Lines> TrySpacing(int length, int avenues, float density, Rng& rng) {
  std::vector<int> blocks;
  int room = length - avenues - 1 - 2;  // Less the first street, and a cell of margin on each side.
  while (room > kNarrowestBlock) {
    int block = kNarrowestBlock;
    while (block < kWidestBlock && rng.Chance(Lerp(0.68f, 0.38f, density))) ++block;
    if (block >= room) break;
    blocks.push_back(block);
    room -= block + 1;
  }
  if (room < 0 || room > 2 || blocks.empty()) return std::nullopt;

  std::vector<int> lanes(blocks.size() + 1, 1);
  std::fill_n(lanes.begin(), std::min<size_t>(avenues, lanes.size()), 2);
  rng.Shuffle(lanes);
  Lines lines;
  int at = 1 + (room + rng.Range(0, 2)) / 2;
  for (size_t i = 0; i < lanes.size(); ++i) {
    lines[at] = lanes[i];
    if (i < blocks.size()) at += lanes[i] + blocks[i];
  }
  return lines;
}

std::optional<Lines> SpaceLines(int length, int avenues, float density, bool isSymmetric, Rng& rng) {
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) {
    const std::optional<Lines> lines = TrySpacing(length, avenues, density, rng);
    const auto hasTwin = [&](const auto& line) {
      const auto twin = lines->find(length - line.first - line.second);
      return twin != lines->end() && twin->second == line.second;
    };
    if (lines && (!isSymmetric || std::ranges::all_of(*lines, hasTwin))) return lines;
  }
  return std::nullopt;
}

class Town {
 public:
  Town(Coord size, Symmetry symmetry) : _size(size), _symmetry(symmetry) {}

  void LayLattice(const Lines& columns, const Lines& rows) {
    LayLines(columns, rows, {0, 1});
    LayLines(rows, columns, {1, 0});
  }

  void TakeOutStretches(float share, Rng& rng) {
    rng.Shuffle(_stretches);
    const size_t keep = static_cast<size_t>(static_cast<float>(_roads.size()) * (1 - share));
    for (const std::vector<Coord>& stretch : _stretches) {
      if (_roads.size() <= keep) return;
      const std::set<Coord> before = _roads;
      for (const Coord coord : stretch) {
        _roads.erase(coord);
        _roads.erase(Twin(coord));
      }
      while (std::erase_if(_roads, [&](Coord coord) { return Neighbours(coord) < 2; })) continue;
      if (!IsSound()) _roads = before;
    }
  }

  void CutAlleys(Rng& rng) {
    for (int i = 0; i < kAlleyTries; ++i) {
      const Coord from = *std::next(_roads.begin(), rng.Range(0, static_cast<int>(_roads.size())));
      const Coord step = StepOf(rng.Pick(kAlignments));
      if (CutAlley(from, step)) CutAlley(Twin(from), Twin(from + step) - Twin(from));
    }
  }

  LevelFile ToLevel() const {
    LevelFile level{.width = _size.x, .height = _size.y};
    for (const Coord coord : _roads) level.tiles.push_back({"R", coord});
    MarkLanes(level);
    return level;
  }

 private:
  bool Contains(Coord c) const { return c.x >= 0 && c.y >= 0 && c.x < _size.x && c.y < _size.y; }

  Coord Twin(Coord c) const {
    if (_symmetry == Symmetry::None) return c;
    return {_size.x - 1 - c.x, _symmetry == Symmetry::HalfTurn ? _size.y - 1 - c.y : c.y};
  }

  // A road runs on beyond the border.
  int Neighbours(Coord coord) const {
    return static_cast<int>(std::ranges::count_if(kAlignments, [&](VehicleAlignment side) {
      return !Contains(coord + StepOf(side)) || _roads.contains(coord + StepOf(side));
    }));
  }

  void LayLines(const Lines& lines, const Lines& crossing, Coord along) {
    const Coord across = Across(along);
    for (const auto& [offset, lanes] : lines) {
      if (lanes == 1) _stretches.emplace_back();
      for (int i = 0; Contains(along * i); ++i) {
        const Coord coord = across * offset + along * i;
        _roads.insert(coord);
        if (lanes == 2) {
          _roads.insert(coord + across);
          _lanes.insert({coord, coord + across});
        } else if (crossing.contains(i) || (crossing.contains(i - 1) && crossing.at(i - 1) == 2)) {
          _stretches.emplace_back();
        } else {
          _stretches.back().push_back(coord);
        }
      }
    }
  }

  // All of one piece, with ways out, and reaching into every quarter of the board.
  bool IsSound() const {
    if (_roads.empty()) return false;
    std::set<Coord> reached, quarters;
    int exits = 0;
    for (std::vector<Coord> open{*_roads.begin()}; !open.empty();) {
      const Coord at = open.back();
      open.pop_back();
      exits += !Contains(at);
      if (!_roads.contains(at) || !reached.insert(at).second) continue;
      quarters.insert({at.x * 3 / _size.x, at.y * 4 / _size.y});
      for (const VehicleAlignment side : kAlignments) open.push_back(at + StepOf(side));
    }
    return reached.size() == _roads.size() && exits >= kFewestExits && quarters.size() >= 11;
  }

  // From the side of a street to the next one, where it keeps its distance from everything else.
  bool CutAlley(Coord from, Coord step) {
    const Coord side = Across(step);
    std::vector<Coord> alley;
    Coord at = from + step;
    for (; Contains(at) && !_roads.contains(at); at = at + step) {
      for (int i = -kNarrowestBlock; i <= kNarrowestBlock; ++i) {
        if (_roads.contains(at + side * i)) return false;
      }
      alley.push_back(at);
    }
    const auto isPlainStreet = [&](Coord end) {
      return std::ranges::all_of(std::array{end + side, end - side}, [&](Coord next) {
        return _roads.contains(next) && Neighbours(next) == (_lanes.contains(next) ? 3 : 2) &&
               Contains(next + next - end);
      });
    };
    if (std::ssize(alley) < kNarrowestBlock || !isPlainStreet(from) || !isPlainStreet(at)) return false;
    _roads.insert(alley.begin(), alley.end());
    return true;
  }

  Coord _size;
  Symmetry _symmetry;
  std::set<Coord> _roads;
  std::set<Coord> _lanes;
  std::vector<std::vector<Coord>> _stretches;  // Of single streets, from one junction to the next or to the border.
};

}  // namespace

std::optional<LevelFile> DrawStreets(Coord size, int avenues, float density, Rng& rng) {
  constexpr Symmetry kSymmetries[] = {Symmetry::None, Symmetry::None, Symmetry::Mirror, Symmetry::HalfTurn};
  const Symmetry symmetry = rng.Pick(kSymmetries);
  const int upright = rng.Range(0, avenues + 1);
  const auto columns = SpaceLines(size.x, upright, density, symmetry != Symmetry::None, rng);
  const auto rows = SpaceLines(size.y, avenues - upright, density, symmetry == Symmetry::HalfTurn, rng);
  if (!columns || !rows) return std::nullopt;

  Town town(size, symmetry);
  town.LayLattice(*columns, *rows);
  town.TakeOutStretches(rng.Range(0.6f, 1.3f) * Lerp(0.22f, 0.1f, density), rng);
  if (rng.Chance(Lerp(0.5f, 1.0f, density))) town.CutAlleys(rng);
  return town.ToLevel();
}

void MarkLanes(LevelFile& level) {
  std::set<Coord> roads;
  for (const Tile& tile : level.tiles) {
    if (IsRoad(tile.Type())) roads.insert(tile.coord);
  }
  for (const Coord at : roads) {
    for (const VehicleAlignment side : kAlignments) {
      const Coord middle = StepOf(side), along = Across(middle);
      const auto isWideToward = [&](Coord step) {
        return roads.contains(at + step) && roads.contains(at + step + middle);
      };
      const Coord kerb = at - middle;
      const bool hasKerb =
          !roads.contains(kerb) && kerb.x >= 0 && kerb.y >= 0 && kerb.x < level.width && kerb.y < level.height;
      if (!hasKerb || !roads.contains(at + middle) || !(isWideToward(along) || isWideToward(along * -1))) continue;
      std::erase_if(level.tiles, [&](const Tile& tile) { return tile.coord == at && tile.code == "R"; });
      level.tiles.insert(level.tiles.begin(), {"R1", at, RotationOf(side)});
    }
  }
}

}  // namespace lark::tools::levels
