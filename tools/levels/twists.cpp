#include "tools/levels/twists.h"

#include "tools/levels/solver.h"

namespace lark::tools::levels {
namespace {

constexpr int kWidestJump = 5;
constexpr int kLongFuse = 99;
constexpr int kEarliestBombTurn = 4;
constexpr int kChargerTries = 4;

class Twister {
 public:
  Twister(LevelFile& level, const Stock& cars, const Recipe& recipe, Rng& rng)
      : _level(level), _cars(cars), _recipe(recipe), _rng(rng) {}

  // Two cars that face the same way across a block trade arrows, such that the level cannot be won until they trade
  // places.
  bool AddJumper(int index) {
    const Grid grid(_level);
    const int switches = Solve(_level).value().switches;
    const std::vector<size_t> cars = PlainCars();
    for (const size_t first : cars) {
      for (const size_t second : cars) {
        const std::vector<Coord> button = CellsBetween(grid, _level.tiles[first], _level.tiles[second]);
        if (button.empty()) continue;
        LevelFile trial = _level;
        std::swap(trial.tiles[first].code, trial.tiles[second].code);
        if (!IsAllowed(trial.tiles[first]) || !IsAllowed(trial.tiles[second])) continue;
        for (const size_t car : {first, second}) {
          trial.tiles.push_back({.code = "CJC", .coord = trial.tiles[car].coord, .carJumperIds = {index}});
        }
        for (const Coord cell : button) trial.tiles.push_back({.code = "CJ", .coord = cell, .carJumperIds = {index}});
        if (const auto solution = Solve(trial); solution && solution->switches > switches) return Keep(trial);
      }
    }
    return false;
  }

  // A car that others wait for, and whose charges come later than its way is clear.
  bool AddChargeCar() {
    const Puzzle puzzle(_level);
    const Solution plain = Solve(_level).value();
    for (const size_t car : PlainCars()) {
      const Coord head = _level.tiles[car].coord;
      if (!IsAwaited(puzzle, head)) continue;
      std::vector<Coord> places = ChargerPlaces(puzzle, head);
      for (int i = 0; i < kChargerTries && std::ssize(places) >= kChargesPerCar; ++i) {
        LevelFile trial = Recast(car, "C");
        _rng.Shuffle(places);
        for (const Coord place : std::span(places).first(kChargesPerCar)) trial.tiles.push_back({"C2", place});
        const auto solution = Solve(trial);
        if (solution && solution->waves.at(head) > plain.waves.at(head) + 1) return Keep(trial);
      }
    }
    return false;
  }

  // The car that takes longest to free, so that it throws for most of the level.
  bool AddIceTruck() {
    const std::vector<size_t> cars = PlainCars();
    if (cars.empty()) return false;
    const auto latest = std::ranges::max(cars, {}, [&](size_t car) { return EarliestTurnOf(car); });
    return Keep(Recast(latest, "I"));
  }

  // Its fuse lasts only for a player who goes for it first.
  bool AddBomb(int index) {
    const int latest = std::max(_recipe.vehicles * (index + 2) / 5, kEarliestBombTurn);
    for (const size_t car : PlainCars()) {
      const int turn = EarliestTurnOf(car);
      if (turn < _lastFuse + kEarliestBombTurn || turn > latest) continue;
      LevelFile trial = Recast(car, "B", "1");
      trial.tiles[car].moveCount = _lastFuse = turn + (_recipe.slack + 1) / 2;
      return Keep(trial);
    }
    return false;
  }

 private:
  bool Keep(const LevelFile& trial) {
    _level = trial;
    return true;
  }

  // As places in the tiles, in no order. Those on a car jumper's platform are taken.
  std::vector<size_t> PlainCars() {
    const Grid grid(_level);
    std::vector<size_t> cars;
    for (size_t i = 0; i < _level.tiles.size(); ++i) {
      const Tile& tile = _level.tiles[i];
      if (!IsVehicle(tile)) continue;
      const Cell& cell = grid.At(tile.coord);
      const bool meetsStop = HasTileType(grid, GenerateRouteUntilRoadEnd(grid, cell), TileType::Stop);
      if (cell.vehicleType == VehicleType::Car && cell.pairIndex.empty() && !meetsStop) cars.push_back(i);
    }
    _rng.Shuffle(cars);
    return cars;
  }

  // The level with another kind of vehicle in that car's place, which keeps its arrow.
  LevelFile Recast(size_t car, std::string_view prefix, std::string_view suffix = "") const {
    LevelFile level = _level;
    level.tiles[car].code.replace(0, 1, prefix).append(suffix);
    return level;
  }

  // The solver hurries to a bomb.
  int EarliestTurnOf(size_t car) const {
    LevelFile trial = Recast(car, "B", "1");
    trial.tiles[car].moveCount = kLongFuse;
    return Solve(trial).value().TurnOf(trial.tiles[car].coord);
  }

  bool IsAllowed(const Tile& car) const {
    return std::ranges::any_of(_cars.pieces, [&](const Piece& piece) {
      const Tile& tile = piece.tiles.front();
      return tile.coord == car.coord && tile.rotation == car.rotation && tile.code == car.code;
    });
  }

  // The grass between two cars that stand side by side across a block.
  static std::vector<Coord> CellsBetween(const Grid& grid, const Tile& first, const Tile& second) {
    if (first.rotation != second.rotation || first.code == second.code) return {};
    const Coord heading = StepOf(GetVehicleAlignment(first.rotation));
    std::vector<Coord> cells;
    for (int i = 1; i <= kWidestJump; ++i) {
      const Coord at = first.coord + Across(heading) * i;
      if (at == second.coord) return cells;
      for (const Coord coord : {at, at - heading}) {
        if (!grid.Contains(coord) || grid.At(coord).tileType != TileType::Empty) return {};
        cells.push_back(coord);
      }
    }
    return {};
  }

  static bool IsAwaited(const Puzzle& puzzle, Coord head) {
    return std::ranges::any_of(puzzle.Movers(), [&](const Puzzle::Mover& mover) {
      return std::ranges::count(FindBlockers(puzzle.GetGrid(), mover.route).vehicles, head) > 0;
    });
  }

  // Bare road that somebody else drives over.
  static std::vector<Coord> ChargerPlaces(const Puzzle& puzzle, Coord head) {
    const Grid& grid = puzzle.GetGrid();
    std::vector<Coord> places;
    for (const Cell& cell : grid.Cells()) {
      if (cell.tileType != TileType::Road || cell.neighborWhoseColliderIsInThisCell || cell.hasTrafficLight) continue;
      if (grid.IsEdge(cell.coord) || puzzle.MoverAt(head)->route.Contains(cell.coord)) continue;
      const auto passes = [&](const Puzzle::Mover& mover) { return mover.route.Contains(cell.coord); };
      if (std::ranges::any_of(puzzle.Movers(), passes)) places.push_back(cell.coord);
    }
    return places;
  }

  LevelFile& _level;
  const Stock& _cars;
  const Recipe& _recipe;
  Rng& _rng;
  int _lastFuse = 0;
};

}  // namespace

bool AddTwists(LevelFile& level, const Stock& cars, const Recipe& recipe, Rng& rng) {
  Twister twister(level, cars, recipe, rng);
  // Of several of a kind, only the first is a must. Bombs come last, because their fuses are cut to the finished level.
  for (int i = 0; i < recipe.Count(Element::CarJumper, 12); ++i) {
    if (!twister.AddJumper(i) && i == 0) return false;
  }
  if (recipe.Has(Element::Charger) && !twister.AddChargeCar()) return false;
  if (recipe.Has(Element::IceTruck) && !twister.AddIceTruck()) return false;
  for (int i = 0; i < std::min(recipe.Count(Element::BombTruck, 12), 2); ++i) {
    if (!twister.AddBomb(i) && i == 0) return false;
  }
  return true;
}

}  // namespace lark::tools::levels
