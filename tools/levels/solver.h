// Finds a cheap way to win a level, and measures how much thought a level asks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "tools/levels/puzzle.h"

namespace lark::tools::levels {

// One tap, and what to wait for first. As text: "3,4", "3,4@green" or "3,4@walker1".
struct SolutionStep {
  Coord cell;
  bool waitsForGreen = false;
  std::optional<int> walker;  // The place in Grid::pedestrians of one who has to have just crossed.

  bool operator==(const SolutionStep&) const = default;
};

struct Solution {
  std::vector<SolutionStep> steps;
  int cost = 0;
  int switches = 0;            // The taps on presses and car jumpers.
  std::map<Coord, int> waves;  // See Puzzle::Waves.

  // The number, from 1, of the first tap on a cell.
  int TurnOf(Coord cell) const;
};

// A vehicle that can leave never does harm by leaving, so the search branches only at presses, car jumpers and stops.
// Bombs are freed in the order of their countdowns. `opening` are taps that a walkthrough insists on.
std::optional<Solution> Solve(const LevelFile& level, std::span<const Coord> opening = {});

std::string ToText(std::span<const SolutionStep> steps);
std::vector<SolutionStep> ParseSteps(std::string_view text);

// A tap, with what a player who plays it safe waits for first: a green light, or a walker to have crossed.
SolutionStep SafeStep(const Puzzle& puzzle, Coord cell);

// What a careless player taps next, or nothing when there is nothing to tap.
std::optional<Coord> CarelessTap(const Puzzle& puzzle, Rng& rng);

// Players who tap a vehicle that can leave four times in five, and some other vehicle otherwise. They wait for lights
// and walkers as a solution does, so only their taps cost them.
struct CarelessPlay {
  std::vector<int> winningCosts;  // Of the players who won at all, in order.
  int players = 0;

  float WinRate(int budget) const;
};
CarelessPlay PlayCarelessly(const LevelFile& level);

struct Difficulty {
  int vehicles = 0;
  int chain = 0;              // The longest run of vehicles of which each must leave before the next.
  float freeShare = 0;        // Of the vehicles, those that can drive at the start.
  float randomWinRate = 0;    // Of players who tap anything at all, with the level's own budget.
  float carelessWinRate = 0;  // Of careless players, with the level's own budget.
};
Difficulty Measure(const LevelFile& level, const Solution& solution);

}  // namespace lark::tools::levels
