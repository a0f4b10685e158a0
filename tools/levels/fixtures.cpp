/*
 * Turns the elements of a recipe into tiles by trying random road cells. BuildFixtures walks the
 * table and asks BuildSomewhere for one piece at a time, which wraps each candidate cell in a
 * Place and hands it to the element's builder until one accepts. The builders share the Site: what
 * one claims keeps the next at a distance. One piece without a place gives up the whole site, and
 * the caller tries again with other streets.
 */
#include "tools/levels/fixtures.h"

namespace lark::tools::levels {
namespace {

// Each builder tries one cell, and changes nothing unless the fixture fits there. `index` counts those of its kind.
struct Place {
  // Builders write through this reference, even from const methods. The grid does not follow, so
  // checks come first and changes last.
  Site& site;
  const Grid& grid;
  Coord at;
  int index;
  Rng& rng;

  bool IsOpenRoad(Coord coord) const {
    return grid.IsRoad(coord) && grid.At(coord).tileType == TileType::Road && !site.keptClear.contains(coord);
  }
  bool IsGrass(Coord coord) const { return grid.Contains(coord) && grid.At(coord).tileType == TileType::Empty; }
  Coord Along() const { return grid.At(at).IsVerticalRoad() ? Coord{0, 1} : Coord{1, 0}; }
  int RotationAlong() const { return RotationOf(Along().ToAlignment()); }
  bool IsOpenStretch(Coord coord) const { return RunsAlong(grid, coord, Along()) && IsOpenRoad(coord); }

  // The cells of the road from kerb to kerb, starting here, if grass lies on both sides.
  std::vector<Coord> CrossSection() const {
    const Coord across = Across(Along());
    std::vector<Coord> cells;
    for (Coord coord = at; IsOpenStretch(coord); coord = coord + across) cells.push_back(coord);
    // From the second lane of two, the cell behind is road and not grass, so the result is empty.
    // Only the outer cell on one side can start a section.
    return !cells.empty() && IsGrass(at - across) && IsGrass(cells.back() + across) ? cells : std::vector<Coord>();
  }

  // Keeps fixtures apart, so that each is read by itself.
  bool IsCrowded() const {
    // Counts steps along the grid: a claimed cell 2 across and 0 down is too near, one 2 across
    // and 1 down is far enough.
    return std::ranges::any_of(site.keptClear,
                               [&](Coord other) { return std::abs(other.x - at.x) + std::abs(other.y - at.y) < 3; });
  }

  void Add(Tile tile) const { site.level.tiles.push_back(std::move(tile)); }
  void Claim(const std::vector<Coord>& cells) const {
    site.keptClear.insert(cells.begin(), cells.end());
    // Each call makes one passage, so a builder claims all the cells of its piece at once.
    site.passages.push_back(cells);
  }
};

bool BuildRoundabout(const Place& p) {
  std::vector<Coord> ring;
  for (const VehicleAlignment side : kAlignments) {
    const Coord step = StepOf(side);
    for (const Coord arm : {p.at + step, p.at + step * 2}) {
      if (!RunsAlong(p.grid, arm, step) || p.grid.At(arm).roadType != RoadType::Straight) return false;
    }
    // The third cell need only exist, which keeps both cells of the arm off the board's edge.
    if (!p.grid.Contains(p.at + step * 3)) return false;
    ring.push_back(p.at + step);
  }
  // The single tile of the roundabout replaces five road cells. No check may fail after this, as
  // the streets are already cut.
  std::erase_if(p.site.level.tiles,
                [&](const Tile& tile) { return tile.coord == p.at || std::ranges::count(ring, tile.coord); });
  Tile tile{.code = "AR", .coord = p.at, .sideColors = {"red", "purple", "blue", "pink"}};
  p.rng.Shuffle(tile.sideColors);
  p.Add(tile);
  p.Claim(ring);
  return true;
}

bool BuildRoadWorks(const Place& p) {
  const Cell& cell = p.grid.At(p.at);
  if (cell.roadType != RoadType::RoadLine) return false;
  // A lane's rotation points at the other lane, and so does the sign.
  const Coord beside = p.at + StepOf(GetVehicleAlignment(cell.rotation));
  if (!p.IsOpenStretch(beside) || !p.IsOpenStretch(p.at - p.Along()) || !p.IsOpenStretch(p.at + p.Along()))
    return false;
  p.Add({"C1", p.at, cell.rotation});
  // The lane beside must be open but is not claimed, so a vehicle may still be parked on the
  // detour.
  p.Claim({p.at});
  return true;
}

bool BuildStop(const Place& p) {
  const Coord before = p.at - p.Along(), after = p.at + p.Along();
  if (p.grid.At(p.at).roadType != RoadType::Straight || !p.IsOpenStretch(before) || !p.IsOpenStretch(after))
    return false;
  p.Add({"ST", p.at, p.RotationAlong()});
  p.Claim({p.at});
  // Bypasses Claim, as these cells are kept clear but belong to no passage.
  p.site.keptClear.insert({before, after});  // A held vehicle's tail.
  return true;
}

// Even ones are raised, and each odd one is the partner of the one before.
bool BuildPress(const Place& p) {
  if (p.grid.At(p.at).roadType == RoadType::RoadLine || GetExtendedRoadCount(p.grid, p.at) > 4) return false;
  if (GetNeighborRoadCount(p.grid, p.at) < 3) return false;
  // Indices 2 and 3 give HPS and HPF, both of group 1, each with a passage of its own.
  p.Add({.code = p.index % 2 == 0 ? "HPS" : "HPF", .coord = p.at, .group = p.index / 2});
  p.Claim({p.at});
  return true;
}

bool BuildLight(const Place& p) {
  const std::vector<Coord> lanes = p.CrossSection();
  if (lanes.empty()) return false;
  p.Add({.code = "TL",
         .coord = lanes.back() + Across(p.Along()),
         .rotation = p.Along().IsVertical() ? 2 : 0,
         .lineCount = static_cast<int>(lanes.size())});
  p.Claim(lanes);
  return true;
}

bool BuildCrossing(const Place& p) {
  const std::vector<Coord> lanes = p.CrossSection();
  if (lanes.empty()) return false;
  for (const Coord lane : lanes) p.Add({"C", lane, p.RotationAlong()});
  std::array ends = {lanes.front() - Across(p.Along()), lanes.back() + Across(p.Along())};
  // Chance decides which kerb gets PS and which PE; the shared index pairs them.
  p.rng.Shuffle(ends);
  p.Add({.code = "PS", .coord = ends[0], .pedestrianId = p.index});
  p.Add({.code = "PE", .coord = ends[1], .pedestrianId = p.index});
  p.Claim(lanes);
  return true;
}

struct Fixture {
  Element element;
  bool (*build)(const Place&);
  int vehiclesEach;
  int parts = 1;
};

// Those that are hardest to find room for come first.
constexpr Fixture kFixtures[] = {
    {Element::Roundabout, BuildRoundabout, 100},
    {Element::ConstructionArea, BuildRoadWorks, 14},
    {Element::Stop, BuildStop, 16},
    {Element::Press, BuildPress, 16, 2},
    {Element::TrafficLight, BuildLight, 14},
    {Element::Pedestrian, BuildCrossing, 14},
};

bool BuildSomewhere(Site& site, const Fixture& fixture, int index, Rng& rng) {
  // Built anew for each piece, so that the tiles of earlier ones are seen.
  const Grid grid(site.level);
  std::vector<Coord> cells;
  for (const Cell& cell : grid.Cells()) {
    if (cell.IsRoad() && !grid.IsEdge(cell.coord)) cells.push_back(cell.coord);
  }
  rng.Shuffle(cells);
  // The predicate itself builds, and any_of stops at the first success, so at most one piece is
  // added.
  return std::ranges::any_of(cells, [&](Coord at) {
    const Place place{site, grid, at, index, rng};
    return place.IsOpenRoad(at) && !place.IsCrowded() && fixture.build(place);
  });
}

}  // namespace

std::optional<Site> BuildFixtures(LevelFile streets, const Recipe& recipe, Rng& rng) {
  Site site{std::move(streets)};
  for (const Fixture& fixture : kFixtures) {
    // With 45 vehicles at 14 each, 3 lights are cut to 2. An absent element gives 0 and draws
    // nothing from the generator.
    const int most = std::min(recipe.Count(fixture.element, fixture.vehiclesEach), 2);
    const int count = most == 0 ? 0 : rng.Range(1, most + 1);
    for (int index = 0; index < count * fixture.parts; ++index) {
      if (!BuildSomewhere(site, fixture, index, rng)) return std::nullopt;
    }
  }
  return site;
}

}  // namespace lark::tools::levels
