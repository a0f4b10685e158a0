/*
 * Draws a random street plan for a board as a set of road cells and turns it into a level of road
 * tiles. DrawStreets picks the spacing for a layout, and Town lays either a ring or a lattice,
 * thins it out and adds a square, loops or alleys. The order matters, as thinning works on the
 * stretches noted while the lattice was laid, and the square is carved from the same lines. A plan
 * that does not fit or is not sound gives nothing, so a caller needs to be ready to draw again.
 */
#include "tools/levels/streets.h"

#include <map>
#include <set>

namespace lark::tools::levels {
namespace {

// Cells between two streets: the least that parks a car, and the most before a town looks empty.
constexpr int kNarrowestBlock = 2;
constexpr int kWidestBlock = 5;
// Counted in cells at the border, so a street of two lanes that crosses the whole board has four
// exits by itself.
constexpr int kFewestExits = 4;
constexpr int kAlleyTries = 60;

// Mirror swaps left and right only; HalfTurn swaps top and bottom as well.
enum class Symmetry { None, Mirror, HalfTurn };

// The streets that cross one axis: the first cell of each, and its lanes.
using Lines = std::map<int, int>;

// Fills the length with blocks of random width, each followed by a street. For a length of 14 with
// one avenue, 10 cells of room are left; blocks of 4 and 3 with their streets use 9, and the last
// cell goes to the margin. Fails when more than two cells are left over.
std::optional<Lines> TrySpacing(int length, int avenues, float density, int widest, Rng& rng) {
  std::vector<int> blocks;
  int room = length - avenues - 1 - 2;  // Less the first street, and a cell of margin on each side.
  while (room > kNarrowestBlock) {
    // A block grows by a cell at a time, with a chance that falls as the density rises, so dense
    // towns get narrow blocks.
    int block = kNarrowestBlock;
    while (block < widest && rng.Chance(Lerp(0.68f, 0.38f, density))) ++block;
    // The block and the street after it need block + 1 cells.
    if (block >= room) break;
    blocks.push_back(block);
    room -= block + 1;
  }
  if (room < 0 || room > 2 || blocks.empty()) return std::nullopt;

  std::vector<int> lanes(blocks.size() + 1, 1);
  // Capped at the number of streets, so more avenues than streets cannot write past the end.
  std::fill_n(lanes.begin(), std::min<size_t>(avenues, lanes.size()), 2);
  rng.Shuffle(lanes);
  Lines lines;
  // Half of the leftover goes before the first street. An odd cell falls on either side by chance:
  // a leftover of 1 starts the streets at 1 or 2.
  int at = 1 + (room + rng.Range(0, 2)) / 2;
  for (size_t i = 0; i < lanes.size(); ++i) {
    lines[at] = lanes[i];
    if (i < blocks.size()) at += lanes[i] + blocks[i];
  }
  return lines;
}

// Symmetry is not built but waited for: spacings are drawn until one happens to match its mirror
// image, or the tries run out.
std::optional<Lines> SpaceLines(int length, int avenues, float density, int widest, bool isSymmetric, Rng& rng) {
  constexpr int kTries = 200;
  for (int i = 0; i < kTries; ++i) {
    const std::optional<Lines> lines = TrySpacing(length, avenues, density, widest, rng);
    const auto hasTwin = [&](const auto& line) {
      // The mirror image of a street starts at length - start - lanes. With a length of 14, a
      // single lane at 2 needs one at 11, and an avenue at 6 is its own twin.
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
    // The number of road cells to stop at: 100 cells and a share of 0.08 leave 92. Dead ends go
    // along with a stretch, so the last removal can end below it.
    const size_t keep = static_cast<size_t>(static_cast<float>(_roads.size()) * (1 - share));
    for (const std::vector<Coord>& stretch : _stretches) {
      if (_roads.size() <= keep) return;
      // Kept to undo a removal that splits the town or costs it too many exits or quarters. The
      // next stretch is then tried from the same state.
      const std::set<Coord> before = _roads;
      for (const Coord coord : stretch) {
        _roads.erase(coord);
        _roads.erase(Twin(coord));
      }
      RemoveDeadEnds();
      if (!IsSound()) _roads = before;
    }
  }

  void CutAlleys(Rng& rng) {
    for (int i = 0; i < kAlleyTries; ++i) {
      const Coord from = *std::next(_roads.begin(), rng.Range(0, static_cast<int>(_roads.size())));
      const Coord step = StepOf(rng.Pick(kAlignments));
      // The twin's direction is the difference of two twins, so it turns with the symmetry.
      // Without symmetry the twin is the alley just cut, whose first cell is now road, and the
      // second call does nothing.
      if (CutAlley(from, step)) CutAlley(Twin(from), Twin(from + step) - Twin(from));
    }
  }

  // A ring road around the middle, with streets inside it, of which one each way runs on to the edges, and a spoke
  // or two more. Which of those two is an avenue follows from `avenues`.
  bool LayRing(int avenues, float density, Rng& rng) {
    // The upper end of Range is left out. `high` mirrors `low`, so the ring has equal margins: on
    // a width of 15, a low of 2 gives a high of 12.
    const Coord low{rng.Range(1, _size.x / 5 + 1), rng.Range(2, _size.y / 5 + 1)};
    const Coord high = _size - low - Coord{1, 1};
    if (high.x - low.x < 6 || high.y - low.y < 6) return false;
    for (int x = low.x; x <= high.x; ++x) _roads.insert({{x, low.y}, {x, high.y}});
    for (int y = low.y; y <= high.y; ++y) _roads.insert({{low.x, y}, {high.x, y}});
    const auto inner = [&](int from, int to) {
      // Streets inside the ring keep at least two cells from it. If no spacing fits, one street
      // runs through the middle: in a ring from 2 to 8, the inside is 4 to 6 and the street lies
      // at 5.
      return SpaceLines(to - from + 1, 0, density, kWidestBlock, false, rng).value_or(Lines{{(to - from) / 2, 1}});
    };
    std::vector<int> columns, rows;
    for (const auto& line : inner(low.x + 2, high.x - 2)) columns.push_back(low.x + 2 + line.first);
    for (const auto& line : inner(low.y + 2, high.y - 2)) rows.push_back(low.y + 2 + line.first);
    for (const int x : columns) {
      for (int y = low.y; y <= high.y; ++y) _roads.insert({x, y});
    }
    for (const int y : rows) {
      for (int x = low.x; x <= high.x; ++x) _roads.insert({x, y});
    }
    const Coord middle{rng.Pick(columns), rng.Pick(rows)};
    LayFull(middle.x, {0, 1}, avenues > 0 && rng.Chance(0.5f) ? 2 : 1);
    // Needs the column to be laid first, as an empty `_lanes` tells that it did not become an
    // avenue. With one avenue exactly one of the two is wide; with two the row is wide for certain
    // and the column by chance.
    LayFull(middle.y, {1, 0}, avenues > 1 || (avenues == 1 && _lanes.empty()) ? 2 : 1);
    // Spokes from the ring to the edges, clear of its corners and of the crossing streets.
    for (const VehicleAlignment side : kAlignments) {
      const Coord out = StepOf(side);
      const bool isVertical = out.IsVertical();
      const int from = isVertical ? low.x : low.y, to = isVertical ? high.x : high.y;
      const int at = rng.Range(from + 2, to - 1);
      const int cross = isVertical ? middle.x : middle.y;
      // Too close to the street that already runs on to this edge. That side then gets no spoke,
      // so their number varies.
      if (std::abs(at - cross) < 3) continue;
      Coord cell = out.x + out.y > 0 ? (isVertical ? Coord{at, high.y} : Coord{high.x, at})
                                     : (isVertical ? Coord{at, low.y} : Coord{low.x, at});
      for (cell = cell + out; Contains(cell); cell = cell + out) _roads.insert(cell);
    }
    return true;
  }

  // Clears the middle of the town between streets of the lattice, at least four cells each way, and closes the street
  // around it: a square for the town to gather in.
  bool CarveSquare(const Lines& columns, const Lines& rows) {
    const auto span = [](const Lines& lines, int length) -> std::optional<std::pair<int, int>> {
      std::vector<std::pair<int, int>> edges;  // The cells of each street nearest to the middle, on either side.
      for (const auto& [offset, lanes] : lines) edges.emplace_back(offset, offset + lanes - 1);
      // The lines are sorted, so this finds the last street before the one that starts beyond the
      // middle. From there the nearest street with four clear cells between is the far edge;
      // streets in between are cleared. With single streets at 1, 5, 9 and 12 on a length of 14,
      // the gap from 5 to 9 is 3, so the square spans 5 to 12.
      for (size_t i = 0; i + 1 < edges.size(); ++i) {
        if (edges[i + 1].first <= length / 2) continue;
        for (size_t j = i + 1; j < edges.size(); ++j) {
          if (edges[j].first - edges[i].second - 1 >= 4) return std::pair(edges[i].second, edges[j].first);
        }
        return std::nullopt;
      }
      return std::nullopt;
    };
    const auto across = span(columns, _size.x), along = span(rows, _size.y);
    if (!across || !along) return false;
    const Coord low{across->first, along->first}, high{across->second, along->second};
    // A square over more than two thirds of the board either way would leave too little town
    // around it.
    if (high.x - low.x > _size.x * 2 / 3 || high.y - low.y > _size.y * 2 / 3) return false;
    std::erase_if(_roads, [&](Coord c) { return c.x > low.x && c.x < high.x && c.y > low.y && c.y < high.y; });
    // Has to follow the clearing, so that no cell of a cleared avenue is still taken for one.
    std::erase_if(_lanes, [&](Coord lane) { return !_roads.contains(lane); });
    // Lays the edge anew, since TakeOutStretches may have removed parts of it.
    for (int x = low.x; x <= high.x; ++x) _roads.insert({{x, low.y}, {x, high.y}});
    for (int y = low.y; y <= high.y; ++y) _roads.insert({{low.x, y}, {high.x, y}});
    RemoveDeadEnds();
    return true;
  }

  // Inside blocks that are large enough, a lane leaves the street and comes back to it further along.
  void AddLoops(Rng& rng) {
    std::set<Coord> grass;
    for (int x = 0; x < _size.x; ++x) {
      for (int y = 0; y < _size.y; ++y) {
        if (!_roads.contains({x, y})) grass.insert({x, y});
      }
    }
    while (!grass.empty()) {
      const std::set<Coord> block = TakeJoined(grass);
      const auto [minX, maxX] = std::ranges::minmax(block, {}, &Coord::x);
      const auto [minY, maxY] = std::ranges::minmax(block, {}, &Coord::y);
      const Coord low{minX.x, minY.y}, size = Coord{maxX.x, maxY.y} - low + Coord{1, 1};
      // The piece is a full rectangle if it has as many cells as the box around it. The loop below
      // is laid out by the box alone and would run over streets in any other shape.
      const bool isWhole = std::ssize(block) == size.x * size.y;
      const bool isInside = low.x > 0 && low.y > 0 && low.x + size.x < _size.x && low.y + size.y < _size.y;
      if (!isWhole || !isInside || std::max(size.x, size.y) < 5 || std::min(size.x, size.y) < 4) continue;
      if (!rng.Chance(0.7f)) continue;
      // Along the longer side, from the street on one side, two cells short of the street across.
      const bool alongX = size.x >= size.y;
      // In a block of 6 by 4 the depth is 2: the legs stand at 1 and 4 along the street, and the
      // second row joins them. That leaves a cell of grass to each side and two cells to the
      // street across.
      const Coord along = alongX ? Coord{1, 0} : Coord{0, 1}, deep = Across(along);
      const int length = alongX ? size.x : size.y, depth = (alongX ? size.y : size.x) - 2;
      const bool fromLow = rng.Chance(0.5f);
      const Coord start = fromLow ? low : low + deep * (depth + 1);
      const Coord in = fromLow ? deep : deep * -1;
      for (int d = 0; d < depth; ++d) {
        _roads.insert(start + along + in * d);
        _roads.insert(start + along * (length - 2) + in * d);
      }
      for (int a = 1; a <= length - 2; ++a) _roads.insert(start + along * a + in * (depth - 1));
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

  // On a board of 10 by 12, the twin of 2,3 is 7,3 when mirrored and 7,8 after a half turn.
  // Without symmetry a cell is its own twin.
  Coord Twin(Coord c) const {
    if (_symmetry == Symmetry::None) return c;
    return {_size.x - 1 - c.x, _symmetry == Symmetry::HalfTurn ? _size.y - 1 - c.y : c.y};
  }

  // A second lane lies beside the first, across the street.
  void LayCell(Coord coord, Coord across, int lanes) {
    _roads.insert(coord);
    // Both halves go into `_lanes`, as either of them has the other for a neighbour.
    if (lanes == 2) {
      _roads.insert(coord + across);
      _lanes.insert({coord, coord + across});
    }
  }

  void LayFull(int offset, Coord along, int lanes) {
    for (int i = 0; Contains(along * i); ++i) LayCell(Across(along) * offset + along * i, Across(along), lanes);
  }

  // Repeats until nothing changes, as taking the end off a street makes the next cell the end. A
  // street that reaches the border stays, since its last cell counts the way out as a neighbour.
  void RemoveDeadEnds() {
    while (std::erase_if(_roads, [&](Coord coord) { return Neighbours(coord) < 2; })) continue;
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
      // Starts afresh for each street, so that its cells do not join the last stretch of the
      // street before.
      if (lanes == 1) _stretches.emplace_back();
      for (int i = 0; Contains(along * i); ++i) {
        const Coord coord = across * offset + along * i;
        LayCell(coord, across, lanes);
        // Avenues are in no stretch, so thinning does not pick them.
        if (lanes == 2) continue;
        // Cells of a junction belong to no stretch, which leaves the crossing street whole when a
        // stretch goes. With a street at 1 and an avenue at 5 on a length of 9, the stretches are
        // 0, 2 to 4 and 7 to 8. The empty one between the avenue's lanes does no harm.
        if (crossing.contains(i) || (crossing.contains(i - 1) && crossing.at(i - 1) == 2)) {
          _stretches.emplace_back();
        } else {
          _stretches.back().push_back(coord);
        }
      }
    }
  }

  // All of one piece, with ways out, and reaching into every quarter of the board.
 public:
  bool IsSound() const {
    if (_roads.empty()) return false;
    std::set<Coord> reached, quarters;
    int exits = 0;
    for (std::vector<Coord> open{*_roads.begin()}; !open.empty();) {
      const Coord at = open.back();
      open.pop_back();
      // Steps off the board are put on the list too, and counted here before the next line drops
      // them.
      exits += !Contains(at);
      if (!_roads.contains(at) || !reached.insert(at).second) continue;
      // The board is split into 3 by 4 parts, of which at least 11 must have a road. On a board of
      // 12 by 16, the cell 5,9 falls into part 1,2.
      quarters.insert({at.x * 3 / _size.x, at.y * 4 / _size.y});
      for (const VehicleAlignment side : kAlignments) open.push_back(at + StepOf(side));
    }
    return reached.size() == _roads.size() && exits >= kFewestExits && quarters.size() >= 11;
  }

 private:
  // From the side of a street to the next one, where it keeps its distance from everything else.
  bool CutAlley(Coord from, Coord step) {
    const Coord side = Across(step);
    std::vector<Coord> alley;
    Coord at = from + step;
    for (; Contains(at) && !_roads.contains(at); at = at + step) {
      for (int i = -kNarrowestBlock; i <= kNarrowestBlock; ++i) {
        // A road within two cells on either side would leave a block too narrow to park in.
        if (_roads.contains(at + side * i)) return false;
      }
      alley.push_back(at);
    }
    const auto isPlainStreet = [&](Coord end) {
      return std::ranges::all_of(std::array{end + side, end - side}, [&](Coord next) {
        // The cell to each side of the junction has to be a straight piece of street, which has 2
        // neighbours, or 3 in an avenue with its other lane. This keeps alleys off corners and
        // other junctions. It also turns down an alley that ran off the board, as there is no
        // street there.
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
  // The cells of two-lane streets, both lanes.
  std::set<Coord> _lanes;
  std::vector<std::vector<Coord>> _stretches;  // Of single streets, from one junction to the next or to the border.
};

}  // namespace

std::optional<LevelFile> DrawStreets(Coord size, int avenues, float density, TownPlan plan, Rng& rng) {
  // How each layout spaces its lattice: the widest blocks across and along, and the share of stretches taken out.
  struct Spacing {
    float density;
    int widestColumns, widestRows;
    float takeOut;
  };
  const Spacing spacing = [&]() -> Spacing {
    switch (plan) {
      case TownPlan::Boulevard:
        return {density, kWidestBlock, 9, 0.05f};
      case TownPlan::Lanes:
        return {1, 3, 14, 0.12f};
      case TownPlan::Loops:
        // Blocks grow large here because AddLoops needs at least 5 by 4 cells.
        return {0, 7, 7, 0.04f};
      case TownPlan::Square:
        return {Lerp(0.2f, 0.7f, density), kWidestBlock, kWidestBlock + 1, 0.08f};
      default:
        return {density, kWidestBlock, kWidestBlock, Lerp(0.22f, 0.1f, density)};
    }
  }();
  // None is listed twice, so half of the block towns have no symmetry and a quarter has each of
  // the others.
  constexpr Symmetry kSymmetries[] = {Symmetry::None, Symmetry::None, Symmetry::Mirror, Symmetry::HalfTurn};
  const Symmetry symmetry = plan == TownPlan::Blocks ? rng.Pick(kSymmetries) : Symmetry::None;
  Town town(size, symmetry);
  if (plan == TownPlan::Ring) {
    if (!town.LayRing(avenues, density, rng)) return std::nullopt;
  } else {
    // A boulevard's avenues cross its long streets.
    const int upright = plan == TownPlan::Boulevard ? 0 : rng.Range(0, avenues + 1);
    const auto columns =
        SpaceLines(size.x, upright, spacing.density, spacing.widestColumns, symmetry != Symmetry::None, rng);
    // A mirrored town needs only its columns to match, as a mirror leaves the rows where they are;
    // a half turn needs both.
    const auto rows =
        SpaceLines(size.y, avenues - upright, spacing.density, spacing.widestRows, symmetry == Symmetry::HalfTurn, rng);
    if (!columns || !rows) return std::nullopt;
    town.LayLattice(*columns, *rows);
    town.TakeOutStretches(rng.Range(0.6f, 1.3f) * spacing.takeOut, rng);
    if (plan == TownPlan::Square && !town.CarveSquare(*columns, *rows)) return std::nullopt;
    if (plan == TownPlan::Loops) town.AddLoops(rng);
    if (plan == TownPlan::Blocks && rng.Chance(Lerp(0.5f, 1.0f, density))) town.CutAlleys(rng);
  }
  // Checks the finished plan, as the ring, the square and the loops are laid without a check of
  // their own.
  if (!town.IsSound()) return std::nullopt;
  return town.ToLevel();
}

void MarkLanes(LevelFile& level) {
  // Gathered first, as the tiles are changed while the cells are gone through.
  std::set<Coord> roads;
  for (const Tile& tile : level.tiles) {
    if (IsRoad(tile.Type())) roads.insert(tile.coord);
  }
  for (const Coord at : roads) {
    for (const VehicleAlignment side : kAlignments) {
      const Coord middle = StepOf(side), along = Across(middle);
      // Whether the street is still two cells wide one step along. A corner of single streets has
      // road on two sides but not on the diagonal, and so is left plain.
      const auto isWideToward = [&](Coord step) {
        return roads.contains(at + step) && roads.contains(at + step + middle);
      };
      const Coord kerb = at - middle;
      const bool hasKerb =
          !roads.contains(kerb) && kerb.x >= 0 && kerb.y >= 0 && kerb.x < level.width && kerb.y < level.height;
      // For an avenue at x 4 and 5, the cell 4,3 is marked if 3,3 is a cell of the board without
      // road and 5,3 and the pair above or below are road. The cell 5,3 is marked from the other
      // side, turned the opposite way.
      if (!hasKerb || !roads.contains(at + middle) || !(isWideToward(along) || isWideToward(along * -1))) continue;
      std::erase_if(level.tiles, [&](const Tile& tile) { return tile.coord == at && tile.code == "R"; });
      level.tiles.insert(level.tiles.begin(), {"R1", at, RotationOf(side)});
    }
  }
}

}  // namespace lark::tools::levels
