/*
 * Searches for a cheap win by best-first search over copies of a Puzzle, and plays seeded random
 * games to measure how hard a level is. Solve lets every vehicle that can leave go at once and
 * branches only at the taps from Choices; a position is queued by a lower bound on its final cost
 * and skipped if its Key was seen. Measure and PlayCarelessly replay the level from its start with
 * two kinds of player. ToText and ParseSteps turn a solution into words and back.
 */
#include "tools/levels/solver.h"

#include <fmt/format.h>

#include <cstdio>
#include <set>
#include <sstream>

#include "engine/core/random.h"

namespace lark::tools::levels {
namespace {

using Outcome = Puzzle::Outcome;

constexpr size_t kMaxPositions = 3000;
// Games per level behind Difficulty::randomWinRate, so that rate moves in steps of 0.005.
constexpr int kRandomTries = 200;
constexpr int kCarelessPlayers = 200;
constexpr float kCarefulTaps = 0.8f;

struct Position {
  Puzzle puzzle;
  Solution solution;

  // The step has to be made before the tap, since SafeStep reads the route and the grid as they
  // stand with the vehicle still in its old place.
  void Tap(Coord cell) {
    solution.steps.push_back(SafeStep(puzzle, cell));
    solution.switches += puzzle.Tap(cell) == Outcome::Switches;
  }

  // Never more than the cost of a win from here: each vehicle but a transporter takes a tap.
  int Outlook() const {
    return puzzle.Cost() + std::ranges::count_if(puzzle.Movers(), [](const Puzzle::Mover& mover) {
             return mover.type != VehicleType::Transporter;
           });
  }
};

// Whether the vehicle can leave now, be it by way of stops.
bool CanLeave(const Puzzle& puzzle, Coord head) {
  const Outcome outcome = puzzle.Predict(head);
  if (outcome != Outcome::IsHeld) return outcome == Outcome::Leaves;
  // A vehicle that halts at stops is driven on in a copy, stop by stop. `stops` ends the loop if
  // it would come back to a cell it already started from.
  Puzzle trial = puzzle;
  std::set<Coord> stops;
  while (trial.Predict(head) == Outcome::IsHeld && stops.insert(head).second) {
    // The drive's last cell becomes the new head. It is copied out before the tap moves the
    // vehicle, and std::exchange then taps the old head while `head` takes the new one.
    const Coord stop = trial.NextDrive(*trial.MoverAt(head)).back();
    trial.Tap(std::exchange(head, stop));
  }
  return trial.Predict(head) == Outcome::Leaves;
}

// The vehicle itself if it can leave, else one that can and that it waits for.
std::optional<Coord> MakeWayFor(const Puzzle& puzzle, Coord head, std::set<Coord>& seen) {
  // A vehicle met before has failed already or is still being looked into further up, so this ends
  // rings of vehicles that block each other and spares repeated work.
  if (!seen.insert(head).second) return std::nullopt;
  if (CanLeave(puzzle, head)) return head;
  for (const Coord blocker : FindBlockers(puzzle.GetGrid(), puzzle.MoverAt(head)->route).vehicles) {
    if (const auto found = MakeWayFor(puzzle, blocker, seen)) return found;
  }
  return std::nullopt;
}

std::optional<Coord> NextToLeave(const Puzzle& puzzle) {
  // One in a stop goes first, as it is in the way there; then bombs, the shortest fuse first.
  std::multimap<int, Coord> byUrgency;
  for (const Puzzle::Mover& mover : puzzle.Movers()) {
    const bool isHeld = puzzle.GetGrid().At(mover.Head()).tileType == TileType::Stop;
    // The map sorts ascending: a held vehicle gets 0, a bomb with 3 left gets 3, the rest the
    // largest int. A vehicle that leaves by way of stops is therefore tapped on first in the next
    // call.
    byUrgency.emplace(isHeld                ? 0
                      : mover.countdown > 0 ? mover.countdown
                                            : std::numeric_limits<int>::max(),
                      mover.Head());
  }
  std::set<Coord> seen;
  for (const auto& [urgency, head] : byUrgency) {
    if (const auto found = MakeWayFor(puzzle, head, seen)) return found;
  }
  return std::nullopt;
}

// A vehicle listed here may be parked without a way out of the stop, so these taps are decisions
// to be tried rather than free moves.
std::vector<Coord> Choices(const Puzzle& puzzle) {
  std::vector<Coord> choices = puzzle.Switches();
  for (const Puzzle::Mover& mover : puzzle.Movers()) {
    if (puzzle.Predict(mover.Head()) == Outcome::IsHeld) choices.push_back(mover.Head());
  }
  return choices;
}

// The puzzle is a copy that this game uses up. Taps that crash are among the targets; only refused
// ones are left out. A win on the last move of the budget counts, as IsWon is asked again after
// the loop.
bool WinsAtRandom(Puzzle puzzle, int budget, Rng& rng) {
  while (!puzzle.IsWon() && !puzzle.IsStuck() && puzzle.Cost() < budget) {
    std::vector<Coord> targets = puzzle.Switches();
    for (const Puzzle::Mover& mover : puzzle.Movers()) {
      if (puzzle.Predict(mover.Head()) != Outcome::Refused) targets.push_back(mover.Head());
    }
    if (targets.empty()) return false;
    puzzle.Tap(rng.Pick(targets));
  }
  return puzzle.IsWon();
}

std::optional<int> CostOfCarelessWin(Puzzle puzzle, Rng& rng) {
  // A generous end for games that go nowhere, 60 moves for 10 vehicles. The level's own budget is
  // left out so that one set of games can be held against different budgets in WinRate.
  const int mostMoves = 4 * static_cast<int>(puzzle.Movers().size()) + 20;
  while (!puzzle.IsWon() && !puzzle.IsStuck() && puzzle.Cost() < mostMoves) {
    const std::optional<Coord> tap = CarelessTap(puzzle, rng);
    if (!tap) return std::nullopt;
    puzzle.Tap(*tap);
  }
  return puzzle.IsWon() ? std::optional(puzzle.Cost()) : std::nullopt;
}

}  // namespace

SolutionStep SafeStep(const Puzzle& puzzle, Coord cell) {
  SolutionStep step{cell};
  // Where no vehicle has its head on the cell, the step is the bare cell with nothing to wait for.
  if (const Puzzle::Mover* mover = puzzle.MoverAt(cell)) {
    const Grid& grid = puzzle.GetGrid();
    for (const Coord coord : puzzle.NextDrive(*mover)) {
      step.waitsForGreen |= grid.At(coord).hasTrafficLight;
      for (size_t i = 0; i < grid.pedestrians.size(); ++i) {
        if (std::ranges::count(grid.pedestrians[i].Crossing(), coord)) step.walker = i;
      }
    }
  }
  return step;
}

std::optional<Coord> CarelessTap(const Puzzle& puzzle, Rng& rng) {
  std::vector<Coord> leaving, others;
  for (const Puzzle::Mover& mover : puzzle.Movers()) {
    if (CanLeave(puzzle, mover.Head())) {
      leaving.push_back(mover.Head());
    } else if (puzzle.Predict(mover.Head()) != Outcome::Refused) {
      others.push_back(mover.Head());
    }
  }
  // With nobody free to go, even a careless player sees what must be switched.
  if (leaving.empty()) leaving = Choices(puzzle);
  if (leaving.empty() && others.empty()) return std::nullopt;
  // With just one of the two lists filled, that one is used and no chance is drawn. `others` holds
  // vehicles that would crash or would be held without a way out.
  const bool isCareful = others.empty() || (!leaving.empty() && rng.Chance(kCarefulTaps));
  return rng.Pick(isCareful ? leaving : others);
}

float CarelessPlay::WinRate(int budget) const {
  // Counts the costs up to and including the budget, which needs them sorted: of 10, 12, 12 and
  // 15, a budget of 12 takes in three. The losers count in `players` alone.
  const auto wins = std::ranges::upper_bound(winningCosts, budget) - winningCosts.begin();
  return players == 0 ? 0 : static_cast<float>(wins) / static_cast<float>(players);
}

CarelessPlay PlayCarelessly(const LevelFile& level) {
  const Puzzle puzzle(level);
  // Seeded by the number of tiles, so a level gives the same figures on each run; the 1 sets it
  // apart from the seed in Measure.
  Rng rng(level.tiles.size() + 1);
  CarelessPlay play{.players = kCarelessPlayers};
  for (int i = 0; i < kCarelessPlayers; ++i) {
    if (const std::optional<int> cost = CostOfCarelessWin(puzzle, rng)) play.winningCosts.push_back(*cost);
  }
  std::ranges::sort(play.winningCosts);
  return play;
}

// A cell that is not tapped gives one more than the number of steps, so it compares as later than
// every tap.
int Solution::TurnOf(Coord cell) const {
  return static_cast<int>(std::ranges::find(steps, cell, &SolutionStep::cell) - steps.begin()) + 1;
}

std::optional<Solution> Solve(const LevelFile& level, std::span<const Coord> opening) {
  std::multimap<int, Position> open;
  std::set<std::string> seen;
  const auto reach = [&](Position position) {
    if (position.puzzle.IsStuck()) return;
    while (const auto head = NextToLeave(position.puzzle)) position.Tap(*head);
    // std::move is only a cast here, so Outlook still reads the whole position before emplace
    // moves it into the map.
    if (seen.insert(position.puzzle.Key()).second) open.emplace(position.Outlook(), std::move(position));
  };

  Position start{Puzzle(level)};
  // The opening is played as given, before any vehicle is let go, and its taps are part of the
  // solution.
  for (const Coord cell : opening) start.Tap(cell);
  reach(std::move(start));
  // Nothing is returned both when the positions run out and when the limit is reached, so an empty
  // result does not prove that a level cannot be won.
  while (!open.empty() && seen.size() < kMaxPositions) {
    Position best = std::move(open.extract(open.begin()).mapped());
    if (best.puzzle.IsWon()) {
      best.solution.cost = best.puzzle.Cost();
      best.solution.waves = best.puzzle.Waves();
      return best.solution;
    }
    for (const Coord cell : Choices(best.puzzle)) {
      Position next = best;
      next.Tap(cell);
      reach(std::move(next));
    }
  }
  return std::nullopt;
}

std::string ToText(std::span<const SolutionStep> steps) {
  std::string text;
  for (const SolutionStep& step : steps) {
    text += fmt::format("{}{},{}", text.empty() ? "" : " ", step.cell.x, step.cell.y);
    if (step.waitsForGreen) text += "@green";
    if (step.walker) text += fmt::format("@walker{}", *step.walker);
  }
  return text;
}

std::vector<SolutionStep> ParseSteps(std::string_view text) {
  constexpr std::string_view kWalker = "@walker";
  std::vector<SolutionStep> steps;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    // std::stoi stops at the first character that is no digit, so "3,4@walker1" gives 3, then 4
    // from the part after the comma.
    SolutionStep& step = steps.emplace_back(Coord{std::stoi(word), std::stoi(word.substr(word.find(',') + 1))});
    step.waitsForGreen = word.find("@green") != std::string::npos;
    if (const size_t at = word.find(kWalker); at != std::string::npos) {
      step.walker = std::stoi(word.substr(at + kWalker.size()));
    }
  }
  return steps;
}

Difficulty Measure(const LevelFile& level, const Solution& solution) {
  const Puzzle puzzle(level);
  Difficulty difficulty{.vehicles = static_cast<int>(puzzle.Movers().size())};
  for (const auto& [cell, wave] : solution.waves) difficulty.chain = std::max(difficulty.chain, wave);
  // Counts first drives only: a vehicle that would halt at a stop is free here even if it could
  // not go on from there.
  const auto free = std::ranges::count_if(puzzle.Movers(), [&](const Puzzle::Mover& mover) {
    const Outcome outcome = puzzle.Predict(mover.Head());
    return outcome == Outcome::Leaves || outcome == Outcome::IsHeld;
  });
  difficulty.freeShare = static_cast<float>(free) / static_cast<float>(difficulty.vehicles);

  // One generator serves all the tries, so they differ from each other, yet a second run repeats
  // them.
  Rng rng(level.tiles.size());
  int wins = 0;
  for (int i = 0; i < kRandomTries; ++i) wins += WinsAtRandom(puzzle, level.moves, rng);
  difficulty.randomWinRate = static_cast<float>(wins) / kRandomTries;
  difficulty.carelessWinRate = PlayCarelessly(level).WinRate(level.moves);
  return difficulty;
}

}  // namespace lark::tools::levels
