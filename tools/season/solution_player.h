// Plays the shipped level that is on the board, by touch, along its line of tests/levels/solutions.txt. The journey
// tests and the season's simulated players share it.
#pragma once

#include <cstdint>
#include <list>

#include "tools/drive/driver.h"
#include "tools/levels/level_folder.h"
#include "tools/levels/solver.h"

namespace lark::tools {

class SolutionPlayer {
 public:
  // Before a step whose drive crosses a walk: for the walker to have just crossed, or only for it to be off the road.
  enum class Walkers { AfterACrossing, WhileClear };

  // `level` is the number in the level file's name.
  SolutionPlayer(tools::Driver& game, int level, Walkers walkers = Walkers::AfterACrossing);

  // The repository's tests/levels/solutions.txt, read once.
  static const levels::Solutions& Shipped();
  static bool IsSolved(int level) { return Shipped().contains(level); }

  // Waits until the next step is safe, and takes it.
  void TakeStep();
  // Takes the steps that are left, and waits for the win.
  void PlayToWin();
  int StepsLeft() const { return static_cast<int>(_steps.size()); }

  using Step = tools::levels::SolutionStep;
  // Waits for what the step says to wait for, and taps.
  void Take(const Step& step);

 private:
  void WaitForEndOf(const std::function<bool()>& danger);

  tools::Driver& _game;
  int _level;
  Walkers _walkers;
  std::list<Step> _steps;
};

// Plays the shipped level that is on the board as the level tool's careless player does, by touch: it waits for lights
// and walkers where a solution would, and for a vehicle to stand still before it taps it.
class CarelessPlayer {
 public:
  enum class End { Won, Lost, HitAWalker };

  CarelessPlayer(tools::Driver& game, int level, std::uint64_t seed) : _game(game), _level(level), _seed(seed) {}
  End Play();

 private:
  bool HasEnded() const;

  tools::Driver& _game;
  int _level;
  std::uint64_t _seed;
};

}  // namespace lark::tools
