// The shape of the whole game: when each element comes in, how difficulty rises and falls, and so what each level is to
// be. A recipe depends on its level's number and on nothing else, so one level can change without touching another.
#pragma once

#include <optional>
#include <set>

#include "framework/levels/level_order.h"

namespace lark::tools::levels {

inline constexpr int kBaseLevels = 400;
inline constexpr int kLevels = 500;
// The levels before this one are there to learn the game on.
inline constexpr int kFirstDemandingLevel = 20;

inline constexpr ElementOpenLevel kIntroductions[] = {
    {Element::Helicopter, 7},        {Element::Hint, 9},
    {Element::TwoLaneRoad, 13},      {Element::Pedestrian, 19},
    {Element::Bulldozer, 25},        {Element::TrafficLight, 31},
    {Element::ZigZag, 40},           {Element::BombTruck, 49},
    {Element::CarJumper, 58},        {Element::ThreeTurn, 67},
    {Element::ConstructionArea, 79}, {Element::Roundabout, 91},
    {Element::Transporter, 103},     {Element::IceTruck, 115},
    {Element::Press, 127},           {Element::TramCar, 139},
    {Element::Charger, 148},         {Element::Stop, 157},
};

// The shape of a town's streets.
enum class TownPlan {
  Blocks,     // A lattice of uneven blocks.
  Boulevard,  // Long streets crossed by wide avenues.
  Ring,       // A ring road around the middle, with spokes to the edges.
  Lanes,      // Long parallel lanes, joined here and there.
  Loops,      // Large blocks, with loops of lane inside them.
  Square,     // A square in the middle, with streets running off each side.
};
inline constexpr int kTownPlans = 6;

// What stands between the streets: the district's houses, shops, parks or works.
enum class District { Homes, Centre, Parkland, Works };
inline constexpr int kDistricts = 4;

struct Recipe {
  int number = 0;
  LevelType type = LevelType::Normal;
  std::optional<Element> introduces;
  std::set<Element> elements;  // Those on the board.
  int vehicles = 0;
  int trucks = 0;  // Of the vehicles.
  bool hasUTurns = true;
  int chain = 0;  // The longest chain to aim for,
  int free = 0;   // and how many vehicles may be free at any one time.
  int slack = 0;  // Moves to spare on a level that is drawn by hand.
  // The share of careless players (see CarelessWinRate) that the budget lets win.
  float carelessWins = 0;
  // The bounds of the spare moves that the budget may give, for the rhythm of the levels.
  int fewestSpare = 1;
  int mostSpare = 30;
  TownPlan plan = TownPlan::Blocks;
  District district = District::Homes;
  int coins = 0;

  bool Has(Element element) const { return elements.contains(element); }
  // How many of an element: one for every so many vehicles, and at least one.
  int Count(Element element, int vehiclesEach) const { return Has(element) ? std::max(1, vehicles / vehiclesEach) : 0; }
};

Recipe RecipeOf(int number);

// More levels in a row than this with the same spare moves would play alike. The row is the levels that a player meets
// with a budget of moves: it passes over the first level, which has none, and over the survivor runs, which are played
// against the clock on boards of their own.
inline constexpr int kLongestSpareRun = 4;
bool IsInTheRunOfSpares(int number);

struct Difficulty;
// Whether a level asks for as much thought as its place in the game promises.
bool IsDemandingEnough(const Recipe& recipe, const Difficulty& difficulty);

}  // namespace lark::tools::levels
