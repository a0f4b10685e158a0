// Plays the shipped level that is on the board, by touch, along its line of tests/levels/solutions.txt. The journey
// tests and the season's simulated players share it.
#pragma once

#include <cstdint>
#include <list>
#include <span>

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
  // Any other board in play, such as a survivor run's stage, along steps found for it.
  SolutionPlayer(tools::Driver& game, std::span<const levels::SolutionStep> steps);

  // The repository's tests/levels/solutions.txt, read once.
  static const levels::Solutions& Shipped();
  static bool IsSolved(int level) { return Shipped().contains(level); }
  // The steps for a shipped level file that has no line there, by its address, as "MainLevels99/level47-1.txt"; the
  // solver finds them, and throws when there are none.
  static std::vector<levels::SolutionStep> Solve(const std::string& address);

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
  int _level = 0;  // none for another board
  Walkers _walkers = Walkers::AfterACrossing;
  bool _takesAnyOpenStep = false;  // where ice falls at random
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
