/*
 * Solves and measures every level of a folder and sums the results up as three text tables and a
 * set of figures. Study turns a level into Facts; DescribeLevels collects these in level order and
 * hands the same list to DifficultyTable, RhythmTable and TownTable. Each table returns its text
 * and fills its own fields of the shared LevelFigures, so the text and the figures come from the
 * same counts. Gather picks values out of the list, and Spread and Percent put them into a cell.
 */
#include "tools/levels/stats.h"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "gameplay/board/camera_position_handler.h"
#include "tools/levels/hand_made.h"
#include "tools/levels/level_folder.h"
#include "tools/levels/props.h"

namespace lark::tools::levels {
namespace {

constexpr int kLevelsPerRow = 50;
constexpr int kBeatLength = 12;
// What a board is to fill of the screen one way or the other.
constexpr Vec2 kFill{0.9f, 0.6f};
// The order matches the N/M/H/SH heading of the careless column, whose cells are joined in this
// order.
constexpr LevelType kGradedTypes[] = {LevelType::Normal, LevelType::Medium, LevelType::Hard, LevelType::SuperHard};

struct Facts {
  int number = 0;
  Recipe recipe;
  bool isDrawn = false;
  Difficulty difficulty;
  // The level's moves less the cost of the solution found.
  int spare = 0;
  Vec2 fill{0};
  std::set<std::string> buildings;
  bool hasWalkers = false;

  // Made by the tool for its place in the game, as opposed to a teaching level.
  bool IsDemanding() const { return number >= kFirstDemandingLevel && !recipe.introduces && !isDrawn; }
  // The plain levels on which the commonest spare is counted.
  bool IsOrdinary() const { return IsDemanding() && recipe.type == LevelType::Normal; }
};

Facts Study(const std::filesystem::path& folder, int number) {
  const LevelFile level = ReadLevel(folder, number);
  const std::optional<Solution> solution = Solve(level);
  // The solution is dereferenced below, so a level without one has to stop the study here.
  Require(solution, "Level {} cannot be won", number);
  Facts facts{.number = number, .recipe = RecipeOf(number), .difficulty = Measure(level, *solution)};
  facts.isDrawn = FindHandMadeLevel(facts.recipe).has_value();
  // Solve does not look at the level's budget, so this is negative if the solution costs more than
  // the level allows.
  facts.spare = level.moves - solution->cost;
  // The generation data is a temporary that lives to the end of this statement, so the handler can
  // use it until FittedShare has returned a value.
  facts.fill = gameplay::LevelCameraPositionHandler(*std::make_unique<gameplay::LevelGenerationData>(level, Vec3(0), 0))
                   .FittedShare(kScreenAspect);
  for (const Tile& tile : level.tiles) {
    // A set, so a building counts once for a board however many of it stand there. TownTable
    // relies on this to turn counts into a share of boards.
    if (IsBuilding(tile.code)) facts.buildings.insert(tile.code);
    facts.hasWalkers |= tile.code == "PS";
  }
  return facts;
}

// No values give 0, which in the figures looks the same as a rate of zero; the table cells show
// "-" instead.
float Mean(const std::vector<float>& values) {
  float sum = 0;
  for (const float value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<float>(values.size());
}

// "mean (least-most)"
std::string Spread(const std::vector<float>& values, float scale = 1, int decimals = 0) {
  // Must come before minmax, which needs at least one value.
  if (values.empty()) return "-";
  const auto [least, most] = std::ranges::minmax(values);
  // The mean gets one decimal more than the ends: shares of 0.25 and 0.5 at a scale of 100 read
  // "37.5 (25-50)".
  return fmt::format("{:.{}f} ({:.{}f}-{:.{}f})", scale * Mean(values), decimals + 1, scale * least, decimals,
                     scale * most, decimals);
}

// `keep` and `value` take a Facts each. The values come back in level order and as floats, so that
// counts and shares can go through the same Mean and Spread.
std::vector<float> Gather(std::span<const Facts> levels, auto keep, auto value) {
  std::vector<float> values;
  for (const Facts& facts : levels) {
    if (keep(facts)) values.push_back(static_cast<float>(value(facts)));
  }
  return values;
}

std::string Percent(const std::vector<float>& values) {
  return values.empty() ? "-" : fmt::format("{:.0f}", 100 * Mean(values));
}

std::string DifficultyTable(std::span<const Facts> all, LevelFigures& figures) {
  // The heading and the rows share one format, which keeps the columns in line.
  const auto row = [](const auto&... cells) { return fmt::format("{:<9}{:<15}{:<15}{:<15}{:<15}{}\n", cells...); };
  std::string table = row("Levels", "Vehicles", "Chain", "Free %", "Random wins %", "Careless wins % N/M/H/SH");
  for (size_t first = 0; first < all.size(); first += kLevelsPerRow) {
    // The last group takes what is left: 120 levels would make rows 1-50, 51-100 and 101-120.
    const auto levels = all.subspan(first, std::min<size_t>(kLevelsPerRow, all.size() - first));
    const auto demanding = [](const Facts& facts) { return facts.IsDemanding(); };
    std::vector<std::string> careless;
    for (const LevelType type : kGradedTypes) {
      careless.push_back(Percent(Gather(
          levels, [&](const Facts& facts) { return facts.IsDemanding() && facts.recipe.type == type; },
          [](const Facts& facts) { return facts.difficulty.carelessWinRate; })));
    }
    // The vehicles are taken over all levels of the row, the other columns over the demanding ones
    // only.
    table += row(
        fmt::format("{}-{}", levels.front().number, levels.back().number),
        Spread(Gather(
            levels, [](const Facts&) { return true; }, [](const Facts& facts) { return facts.difficulty.vehicles; })),
        Spread(Gather(levels, demanding, [](const Facts& facts) { return facts.difficulty.chain; })),
        Spread(Gather(levels, demanding, [](const Facts& facts) { return facts.difficulty.freeShare; }), 100),
        Spread(Gather(levels, demanding, [](const Facts& facts) { return facts.difficulty.randomWinRate; }), 100, 1),
        fmt::format("{}", fmt::join(careless, "/")));
  }
  // Taken anew over all levels rather than averaged from the rows, since rows can hold different
  // numbers of a type.
  for (const LevelType type : kGradedTypes) {
    figures.carelessWins[type] = Mean(Gather(
        all, [&](const Facts& facts) { return facts.IsDemanding() && facts.recipe.type == type; },
        [](const Facts& facts) { return facts.difficulty.carelessWinRate; }));
  }
  return table + fmt::format(
                     "Mean (least-most). All but the vehicles leave out the levels drawn by hand, introductions and "
                     "levels before {}.\n\n",
                     kFirstDemandingLevel);
}

std::string RhythmTable(std::span<const Facts> all, LevelFigures& figures) {
  const auto row = [](const auto&... cells) { return fmt::format("{:<7}{:<14}{:<15}{:<15}{:<15}{}\n", cells...); };
  std::string table = row("Beat", "Type", "Spare moves", "Vehicles", "Free %", "Careless wins %");
  for (int place = 0; place < kBeatLength; ++place) {
    // Places come from the remainder: level 24 has place 0 and level 31 has place 7.
    const auto keep = [&](const Facts& facts) { return facts.IsDemanding() && facts.number % kBeatLength == place; };
    std::map<LevelType, int> types;
    // Adding a bool enters a type with 0 even if no level of it is kept, so the map has an entry
    // to find even for a place without demanding levels.
    for (const Facts& facts : all) types[facts.recipe.type] += keep(facts);
    // On a tie the first in the order of LevelType wins, as max_element returns the first of
    // equals in a sorted map.
    const LevelType usual = std::ranges::max_element(types, {}, &std::pair<const LevelType, int>::second)->first;
    table += row(place, EnumName(usual), Spread(Gather(all, keep, [](const Facts& facts) { return facts.spare; })),
                 Spread(Gather(all, keep, [](const Facts& facts) { return facts.difficulty.vehicles; })),
                 Spread(Gather(all, keep, [](const Facts& facts) { return facts.difficulty.freeShare; }), 100),
                 Percent(Gather(all, keep, [](const Facts& facts) { return facts.difficulty.carelessWinRate; })));
  }
  std::map<int, int> spares;
  int ordinary = 0, longestRun = 0, run = 0, runEnd = 0;
  const Facts* last = nullptr;
  for (const Facts& facts : all) {
    if (facts.IsOrdinary()) ++ordinary, ++spares[facts.spare];
    // A level that is passed over neither adds to a run nor breaks it: spares of 3 and 3, one
    // passed over, then 3 again make a run of three.
    if (!IsInTheRunOfSpares(facts.number)) continue;
    run = last && last->spare == facts.spare ? run + 1 : 1;
    last = &facts;
    // Only a strictly longer run replaces the old one, so of equal runs the earliest is reported.
    if (run > longestRun) longestRun = run, runEnd = facts.number;
  }
  // Of spares that are equally common, the smallest is named.
  const auto [commonest, count] = *std::ranges::max_element(spares, {}, &std::pair<const int, int>::second);
  figures.commonestSpareShare = static_cast<float>(count) / static_cast<float>(std::max(ordinary, 1));
  figures.longestSpareRun = longestRun;
  return table + fmt::format(
                     "By the place of a level in the beat of {}, from level {}. The commonest spare on the {} ordinary "
                     "levels is {}, on {:.0f}% of them; the longest run of one spare is {} levels, to level {}, "
                     "passing over the "
                     "survivor runs.\n\n",
                     kBeatLength, kFirstDemandingLevel, ordinary, commonest, 100.0f * count / std::max(ordinary, 1),
                     longestRun, runEnd);
}

std::string TownTable(std::span<const Facts> all, LevelFigures& figures) {
  const auto row = [](const auto&... cells) { return fmt::format("{:<9}{:<36}{:<30}{}\n", cells...); };
  std::string table = row("Levels", "Layouts B/Bv/R/L/Lp/S", "Districts H/C/P/W", "Boards short of the screen");
  int repeats = 0;
  std::map<std::string, int> buildings;
  // Both start at the most there can be and are lowered by each group of levels below.
  figures.fewestPlans = kTownPlans;
  figures.fewestDistricts = kDistricts;
  for (size_t first = 0; first < all.size(); first += kLevelsPerRow) {
    const auto levels = all.subspan(first, std::min<size_t>(kLevelsPerRow, all.size() - first));
    std::vector<int> layouts(kTownPlans), districts(kDistricts);
    int short_ = 0;
    for (const Facts& facts : levels) {
      // Short means short both ways. A board that fills 0.95 by 0.4 is not, as it reaches the
      // screen's width; one that fills 0.8 by 0.5 is.
      short_ += facts.fill.x < kFill.x && facts.fill.y < kFill.y;
      for (const std::string& code : facts.buildings) ++buildings[code];
      // Boards drawn by hand count for buildings and for the screen, which is why those two come
      // before this line.
      if (facts.isDrawn) continue;
      ++layouts[static_cast<int>(facts.recipe.plan)];
      ++districts[static_cast<int>(facts.recipe.district)];
    }
    table += row(fmt::format("{}-{}", levels.front().number, levels.back().number),
                 fmt::format("{}", fmt::join(layouts, "/")), fmt::format("{}", fmt::join(districts, "/")), short_);
    // The number of kinds that occur at all: counts of 12, 0, 8, 20, 5 and 5 give 5.
    const auto found = [](const std::vector<int>& counts) {
      return static_cast<int>(std::ranges::count_if(counts, [](int count) { return count > 0; }));
    };
    figures.fewestPlans = std::min(figures.fewestPlans, found(layouts));
    figures.fewestDistricts = std::min(figures.fewestDistricts, found(districts));
    figures.boardsShort += short_;
  }
  for (size_t i = 1; i < all.size(); ++i) {
    const Facts &before = all[i - 1], &facts = all[i];
    // A pair that shares both plan and district still counts once. A drawn level on either side
    // leaves the pair out.
    repeats += !facts.isDrawn && !before.isDrawn &&
               (facts.recipe.plan == before.recipe.plan || facts.recipe.district == before.recipe.district);
  }
  // Ranks boards by the better of their two directions, each against its target: 0.72 by 0.3 gives
  // the larger of 0.8 and 0.5. A result below 1 is exactly what counts as short above.
  const auto least = std::ranges::min(
      all, {}, [](const Facts& facts) { return std::max(facts.fill.x / kFill.x, facts.fill.y / kFill.y); });
  const auto [building, boards] = *std::ranges::max_element(buildings, {}, &std::pair<const std::string, int>::second);
  figures.neighboursAlike = repeats;
  figures.commonestBuildingShare = static_cast<float>(boards) / static_cast<float>(all.size());
  return table +
         fmt::format(
             "Plans: blocks, boulevard, ring, lanes, loops, square. Districts: homes, centre, parkland, works. "
             "Levels drawn by hand are left out of the counts. Neighbours with one layout or district: {}. The "
             "commonest building, {}, stands on {:.0f}% of the boards. At 540x1170 a board is short of the screen "
             "when it fills less than {:.0f}% of its width and {:.0f}% of its height; the least full is level {}, "
             "with {:.0f}% and {:.0f}%.\n",
             repeats, building, 100.0f * boards / all.size(), 100 * kFill.x, 100 * kFill.y, least.number,
             100 * least.fill.x, 100 * least.fill.y);
}

}  // namespace

LevelDescription DescribeLevels(const std::filesystem::path& folder) {
  std::vector<Facts> all;
  // Levels go in by number from 1, without gaps. The groups, the runs and the comparison of
  // neighbours all depend on that order.
  for (int number = 1; number <= kLevels; ++number) all.push_back(Study(folder, number));
  LevelDescription description;
  description.text = DifficultyTable(all, description.figures);
  description.text += RhythmTable(all, description.figures);
  description.text += TownTable(all, description.figures);
  return description;
}

}  // namespace lark::tools::levels
