// Plays the shipped level that is on the board, by touch, along its line of tests/levels/solutions.txt. The journey
// tests and the season's simulated players share it.
#pragma once

#include <list>

#include "tools/drive/driver.h"
#include "tools/levels/level_folder.h"
#include "tools/levels/solver.h"

namespace lark::tools {

class SolutionPlayer {
 public:
  // `level` is the number in the level file's name.
  SolutionPlayer(tools::Driver& game, int level);

  // The repository's tests/levels/solutions.txt, read once.
  static const levels::Solutions& Shipped();
  static bool IsSolved(int level) { return Shipped().contains(level); }

  // Waits until the next step is safe, and takes it.
  void TakeStep();
  // Takes the steps that are left, and waits for the win.
  void PlayToWin();
  int StepsLeft() const { return static_cast<int>(_steps.size()); }

 private:
  using Step = tools::levels::SolutionStep;

  void Take(const Step& step);
  void WaitForEndOf(const std::function<bool()>& danger);

  tools::Driver& _game;
  int _level;
  std::list<Step> _steps;
};

}  // namespace lark::tools
