#include "tools/levels/generator.h"

#include "tools/levels/hand_made.h"
#include "tools/levels/level_check.h"
#include "tools/levels/parking.h"
#include "tools/levels/props.h"
#include "tools/levels/streets.h"
#include "tools/levels/twists.h"

namespace lark::tools::levels {
namespace {

constexpr int kTries = 20000;
constexpr std::uint64_t kSeedsPerLevel = 1000003;

// The boards that fill the part of the screen between the HUD's bars, and the vehicles that each is good for.
struct BoardSize {
  Coord size;
  int vehicles;
};
constexpr BoardSize kBoardSizes[] = {{{8, 11}, 7},   {{9, 13}, 10},  {{10, 14}, 13}, {{11, 16}, 17},     {{12, 17}, 21},
                                     {{13, 19}, 27}, {{14, 20}, 32}, {{15, 21}, 38}, {kLargestBoard, 99}};
constexpr int kTriesPerSize = 150;

// Parking spaces for each vehicle: with fewer there is no choice left, and with more the town looks deserted.
constexpr float kTightest = 1.12f;
constexpr float kRoomiest = 1.5f;

std::optional<Site> DrawSite(const Recipe& recipe, int attempt, Rng& rng) {
  const BoardSize* board = std::ranges::lower_bound(kBoardSizes, recipe.vehicles, {}, &BoardSize::vehicles);
  board = std::min(board + rng.Range(0, std::min(attempt / kTriesPerSize, 2) + 1), std::end(kBoardSizes) - 1);
  const int avenues = recipe.Has(Element::TwoLaneRoad) ? rng.Range(1, 2 + recipe.vehicles / 14) : 0;
  std::optional<LevelFile> streets = DrawStreets(board->size, avenues, rng.Value(), recipe.plan, rng);
  if (!streets) return std::nullopt;
  std::optional<Site> site = BuildFixtures(std::move(*streets), recipe, rng);
  if (!site) return std::nullopt;
  const float spaces = static_cast<float>(CountParkingSpaces(*site));
  const bool fits = spaces >= kTightest * recipe.vehicles && spaces <= kRoomiest * recipe.vehicles + 3;
  return fits ? site : std::nullopt;
}

// Whatever stands on a road makes its cell a road, so only lanes need their tile.
void DropCoveredRoads(LevelFile& level) {
  const Grid grid(level);
  std::erase_if(level.tiles,
                [&](const Tile& tile) { return tile.code == "R" && grid.At(tile.coord).tileType != TileType::Road; });
}

// The fewest spare moves with which as many careless players win as the recipe asks, or as can win at all: some
// lose whatever their budget, to a bomb or a stop. The recipe's bounds have the last word.
int SpareMoves(const LevelFile& level, const Solution& solution, const Recipe& recipe) {
  const CarelessPlay play = PlayCarelessly(level);
  const float wanted = std::min(recipe.carelessWins, play.WinRate(solution.cost + recipe.mostSpare));
  int spare = recipe.fewestSpare;
  while (spare < recipe.mostSpare && play.WinRate(solution.cost + spare) < wanted) ++spare;
  return spare;
}

// A level drawn by hand keeps the spare moves of its recipe, as its walkthrough may count on them.
std::optional<MadeLevel> Finish(LevelFile level, const Recipe& recipe, std::span<const Coord> opening, bool isDrawn,
                                Rng& rng) {
  std::optional<Solution> solution = Solve(level, opening);
  if (!solution) return std::nullopt;
  level.moves = solution->cost + (isDrawn ? recipe.slack : SpareMoves(level, *solution, recipe));
  DropCoveredRoads(level);
  AddProps(level, recipe.district, rng);
  return MadeLevel{std::move(level), std::move(*solution)};
}

std::optional<MadeLevel> TryLevel(const Recipe& recipe, int attempt) {
  Rng rng(Rng(recipe.number * kSeedsPerLevel + attempt).Next());
  const std::optional<Site> site = DrawSite(recipe, attempt, rng);
  if (!site) return std::nullopt;
  const std::vector<Stock> stocks = ListPieces(*site, recipe, rng);
  const auto vehicles = Park(stocks, site->passages.size(), recipe, rng);
  if (!vehicles) return std::nullopt;

  LevelFile level = site->level;
  level.tiles.insert(level.tiles.end(), vehicles->begin(), vehicles->end());
  if (!Solve(level) || !AddTwists(level, stocks.front(), recipe, rng)) return std::nullopt;
  std::optional<MadeLevel> made = Finish(std::move(level), recipe, {}, false, rng);
  if (!made || !CheckLevel(made->file).empty()) return std::nullopt;

  const Difficulty difficulty = Measure(made->file, made->solution);
  const bool hasBlast = made->solution.cost > std::ssize(made->solution.steps);
  const bool isGood = !hasBlast && difficulty.chain >= recipe.chain - 2 && IsDemandingEnough(recipe, difficulty);
  return isGood ? made : std::nullopt;
}

}  // namespace

MadeLevel MakeLevel(const Recipe& recipe) {
  if (const std::optional<HandMadeLevel> drawn = FindHandMadeLevel(recipe)) {
    Rng rng(recipe.number);
    std::optional<MadeLevel> made = Finish(drawn->file, recipe, drawn->opening, true, rng);
    const std::vector<std::string> faults = CheckLevel(made ? made->file : drawn->file);
    Require(faults.empty(), "Level {}: {}", recipe.number, faults.empty() ? "" : faults.front());
    return made.value();
  }
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (std::optional<MadeLevel> made = TryLevel(recipe, attempt)) return std::move(*made);
  }
  Fail("No try made level {}", recipe.number);
}

std::string Fingerprint(const LevelFile& level) {
  const Grid grid(level);
  std::vector<std::string> views;
  for (const Coord flip : {Coord{0, 0}, Coord{1, 0}, Coord{0, 1}, Coord{1, 1}}) {
    std::string& view = views.emplace_back(std::to_string(grid.Width()));
    for (const Cell& place : grid.Cells()) {
      const auto [x, y] = place.coord;
      const Cell& cell = grid.At({flip.x ? grid.Width() - 1 - x : x, flip.y ? grid.Height() - 1 - y : y});
      view += cell.hasVehicle ? 'V' : cell.IsRoad() ? '#' : '.';
    }
  }
  return std::ranges::min(views);
}

}  // namespace lark::tools::levels
