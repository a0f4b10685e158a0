// A player who wants to get on with the game and pays for nothing: in a level they make a move that looks safe, and
// anywhere else they take the button that leads towards the next level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "tools/drive/driver.h"

namespace lark::test {

class SensiblePlayer {
 public:
  SensiblePlayer(tools::Driver& game, Rng& rng) : _game(game), _rng(rng) {}

  // Does one thing, which may be to wait a moment, and says what it was. The app must be in front.
  std::string Act();
  // A move without looking whether the way is free; where there is none to make, as Act.
  std::string ActCarelessly();

  // Before the clock is changed. Refills do not come again for time that has passed once, so a wait for one lasts until
  // the clock has made up for having been set back.
  void NoteTheTime();

  // Whether a tap on the board would count now.
  static bool IsBoardOpen();

  int movesMade = 0;    // Taps that a level was seen to answer.
  int refillWaits = 0;  // Times that they put the game away to wait for a life or for energy.

 private:
  std::string Move(bool isCareful);
  std::string WaitForRefill(const std::string& closeButton);
  std::string Idle();

  tools::Driver& _game;
  Rng& _rng;
  std::int64_t _latestUtc = 0;
};

}  // namespace lark::test
