#include "tools/levels/campaign.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "engine/core/random.h"
#include "tools/levels/solver.h"

namespace lark::tools::levels {
namespace {

using enum LevelType;

// By level number. Every twelfth level is a plain one that no introduction depends on: an event may take its place.
constexpr LevelType kBeat[] = {Normal, Normal, Normal, Medium, Normal, Normal,
                               Hard,   Normal, Normal, Medium, Normal, SuperHard};
constexpr int kBeatLength = std::size(kBeat);
// The share of careless players that each place in the beat lets win: the ordinary levels climb towards the one that
// is marked, and the level after a hard one is a breather.
constexpr float kCarelessWins[] = {0.97f, 0.84f, 0.76f, 0.62f, 0.84f, 0.74f, 0.48f, 0.97f, 0.82f, 0.62f, 0.72f, 0.3f};
static_assert(std::size(kCarelessWins) == kBeatLength);
// The spare moves that each place in the beat allows, whatever the careless players make of them: the climb grows
// tighter towards the marked level, the peak is tight, and a breather is generous.
constexpr std::pair<int, int> kSpareMoves[] = {{11, 15}, {8, 12},  {7, 11}, {6, 10}, {8, 12}, {7, 11},
                                               {6, 9},   {11, 15}, {8, 12}, {6, 10}, {7, 11}, {5, 8}};
static_assert(std::size(kSpareMoves) == kBeatLength);
constexpr float kCarelessWinsOnSurvivorBoards = 0.8f;
constexpr float kCarelessWinsOnIntroductions = 0.95f;
// From here on the twelfth levels are survivor runs.
constexpr int kFirstSurvivorLevel = 36;

struct Grade {
  float size;        // Times the usual number of vehicles.
  float chainShare;  // Of the vehicles.
  int minChain;
  int free;
  int slack;
  int coins;
  int elements;  // At most.
};
constexpr Grade kGrades[] = {
    {0.92f, 0.27f, 6, 4, 5, 20, 2},
    {1.08f, 0.34f, 7, 3, 3, 30, 2},
    {1.2f, 0.42f, 9, 3, 2, 40, 3},
    {1.32f, 0.52f, 11, 2, 1, 60, 3},
};
constexpr Grade kBreather = {0.7f, 0.27f, 5, 4, 5, 20, 1};

// The usual number of vehicles at these levels, and on a line between them.
constexpr std::pair<int, float> kGrowth[] = {{1, 3},   {3, 6},    {6, 10},   {12, 14},  {20, 18},
                                             {50, 23}, {100, 27}, {200, 31}, {400, 34}, {kLevels, 34}};
constexpr int kMostVehicles = 45;
constexpr int kFewestDemandingVehicles = 14;
constexpr int kIntroVehicles = 7;
constexpr int kFewestVehiclesOnRing = 9;

constexpr int kFirstUTurnLevel = 5;
constexpr int kFirstTruckLevel = 8;
constexpr int kPractiseLevels = 4;
constexpr float kTwoLaneChance = 0.5f;
// Single streets cannot park more than this on the largest board.
constexpr int kMostVehiclesOnSingleStreets = 33;

// The ice truck spares two vehicles whose way is free of others, trusting that they can go. With these on the board
// they might not, and a level would need luck.
constexpr Element kUnfairWithIce[] = {Element::Bulldozer, Element::BombTruck, Element::CarJumper, Element::Transporter,
                                      Element::Charger,   Element::Press,     Element::Stop};

bool IsBooster(Element element) { return element == Element::Helicopter || element == Element::Hint; }

std::optional<Element> IntroducedAt(int number) {
  const auto found = std::ranges::find(kIntroductions, number, &ElementOpenLevel::level);
  return found == std::end(kIntroductions) ? std::nullopt : std::optional(found->element);
}

LevelType TypeOf(int number) {
  if (IntroducedAt(number)) return Normal;
  if (number >= kFirstSurvivorLevel && number % kBeatLength == 0) return SurvivorMode;
  const LevelType type = kBeat[number % kBeatLength];
  // The first round is a step gentler.
  return number < kBeatLength && type != Normal ? static_cast<LevelType>(static_cast<int>(type) - 1) : type;
}

float UsualVehicles(int number) {
  const auto* to = std::ranges::upper_bound(kGrowth, std::min(number, kLevels - 1), {}, &std::pair<int, float>::first);
  const auto* from = to - 1;
  return Lerp(from->second, to->second, InverseLerp(from->first, to->first, number));
}

bool Mixes(const std::set<Element>& chosen, Element element) {
  const auto isUnfair = [](Element other) { return std::ranges::count(kUnfairWithIce, other) > 0; };
  if (element == Element::IceTruck) return std::ranges::none_of(chosen, isUnfair);
  return !chosen.contains(Element::IceTruck) || !isUnfair(element);
}

void ChooseElements(Recipe& recipe, int most, Rng& rng) {
  std::vector<Element> known;
  bool knowsTwoLanes = false;
  for (const auto& [element, level] : kIntroductions) {
    if (level > recipe.number || IsBooster(element)) continue;
    if (recipe.number - level < kPractiseLevels) recipe.elements.insert(element);
    if (element == Element::TwoLaneRoad) {
      knowsTwoLanes = true;
    } else {
      known.push_back(element);
    }
  }
  // While an element is new it has the board to itself, and while few are known some levels go without.
  if (recipe.elements.empty()) {
    const size_t wanted = std::min<size_t>(rng.Range(most - 1, most + 1), (known.size() + rng.Range(0, 2)) / 2);
    rng.Shuffle(known);
    for (const Element element : known) {
      if (recipe.elements.size() < wanted && Mixes(recipe.elements, element)) recipe.elements.insert(element);
    }
  }
  const bool wantsTwoLanes =
      !recipe.introduces && (rng.Chance(kTwoLaneChance) || recipe.vehicles > kMostVehiclesOnSingleStreets);
  if (recipe.Has(Element::ConstructionArea) || (knowsTwoLanes && wantsTwoLanes)) {
    recipe.elements.insert(Element::TwoLaneRoad);
  }
}

// Runs of `count` levels take each value once, in an order of their own, and a run never starts with the value that
// ended the one before. So no value comes twice in a row, and every stretch of 2·count levels holds them all.
template <typename Kind>
Kind Rotating(int number, int count, std::uint64_t salt) {
  const auto order = [&](int run) {
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);
    Rng rng(run * 7919 + salt);
    rng.Shuffle(values);
    return values;
  };
  const int run = number / count;
  std::vector<int> values = order(run);
  if (run > 0 && values.front() == order(run - 1).back()) std::swap(values[0], values[1]);
  return static_cast<Kind>(values[number % count]);
}

float CarelessWinsOf(const Recipe& recipe) {
  if (recipe.introduces || recipe.number < kFirstDemandingLevel) return kCarelessWinsOnIntroductions;
  if (recipe.type == SurvivorMode) return kCarelessWinsOnSurvivorBoards;
  return kCarelessWins[recipe.number % kBeatLength];
}

}  // namespace

bool IsInTheRunOfSpares(int number) { return number > 1 && RecipeOf(number).type != LevelType::SurvivorMode; }

Recipe RecipeOf(int number) {
  Rng rng(number);
  Recipe recipe{.number = number, .type = TypeOf(number), .introduces = IntroducedAt(number)};
  const LevelType before = number > 1 ? TypeOf(number - 1) : Normal;
  const bool isBreather = before >= Hard && before != SurvivorMode;
  // A survivor level is played on boards of its own; its main board stands for it when the event is off.
  const LevelType graded = recipe.type == SurvivorMode ? Normal : recipe.type;
  const Grade& grade = isBreather ? kBreather : kGrades[static_cast<int>(graded)];

  recipe.vehicles = std::min(RoundToInt(UsualVehicles(number) * grade.size * rng.Range(0.9f, 1.08f)), kMostVehicles);
  if (number >= kFirstDemandingLevel) recipe.vehicles = std::max(recipe.vehicles, kFewestDemandingVehicles);
  if (recipe.introduces) recipe.vehicles = kIntroVehicles;
  recipe.trucks = number >= kFirstTruckLevel && !recipe.introduces ? rng.Range(0, recipe.vehicles / 9 + 2) : 0;
  recipe.hasUTurns = number >= kFirstUTurnLevel && !recipe.introduces;
  recipe.chain =
      std::min(std::max(RoundToInt(recipe.vehicles * grade.chainShare), grade.minChain), recipe.vehicles * 2 / 3);
  recipe.free = std::clamp(recipe.vehicles / 5, 2, grade.free);
  recipe.slack = grade.slack;
  recipe.coins = grade.coins;
  recipe.carelessWins = CarelessWinsOf(recipe);
  if (number >= kFirstDemandingLevel && !recipe.introduces) {
    std::tie(recipe.fewestSpare, recipe.mostSpare) = kSpareMoves[number % kBeatLength];
  }
  recipe.plan = Rotating<TownPlan>(number, kTownPlans, 1);
  // A ring road leaves too much room for the few cars of the first levels.
  if (recipe.plan == TownPlan::Ring && recipe.vehicles < kFewestVehiclesOnRing) {
    for (const TownPlan other : {TownPlan::Lanes, TownPlan::Loops, TownPlan::Blocks}) {
      if (other != Rotating<TownPlan>(number - 1, kTownPlans, 1) &&
          other != Rotating<TownPlan>(number + 1, kTownPlans, 1)) {
        recipe.plan = other;
        break;
      }
    }
  }
  recipe.district = Rotating<District>(number, kDistricts, 2);
  ChooseElements(recipe, grade.elements, rng);
  return recipe;
}

bool IsDemandingEnough(const Recipe& recipe, const Difficulty& difficulty) {
  if (recipe.number < kFirstDemandingLevel || recipe.introduces) return true;
  return difficulty.freeShare <= 0.25f && difficulty.chain >= (recipe.type == SuperHard ? 10 : 5) &&
         difficulty.randomWinRate < 0.02f;
}

}  // namespace lark::tools::levels
