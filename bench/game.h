// The shipped game, set up for measuring: a driver with a player in front of it, and the levels worth measuring.
#pragma once

#include "support/sensible_player.h"
#include "tools/drive/driver.h"

namespace lark::bench {

struct ShippedLevel {
  int number = 0;
  int vehicles = 0;
};

// Of several that fit, both answer the one with the most tiles.
ShippedLevel FullestLevel();
ShippedLevel LevelWithAbout(int vehicles);

class Game : public tools::Driver {
 public:
  // It reads no `service` reports, so nothing keeps their records, as in a game that nobody drives.
  explicit Game(tools::DriverOptions options = {.keepRecords = false}) : Driver(std::move(options)) {}

  // Launches a game that goes from level to level with no menu between.
  void LaunchIntoLevels();
  // Replaces the scene with that level, and steps until it is built. Its requests leave after that.
  void BuildLevel(int number);
  // The same, and on until the board takes taps.
  void EnterLevel(int number);
  // Taps a vehicle whose way is free, if there is one.
  bool TapFreeVehicle();
  // Lets a sensible player act until the condition holds.
  void PlayUntil(const std::function<bool()>& condition);

 private:
  Rng _rng{1};
  test::SensiblePlayer _player{*this, _rng};
};

}  // namespace lark::bench
