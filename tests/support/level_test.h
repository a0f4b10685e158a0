#pragma once

#include <optional>
#include <string>

#include "features/level_won/league_level_success_screen_parameters.h"
#include "gameplay/board/coord.h"
#include "services/fail_warnings/level_failed_screen_parameters.h"
#include "support/journey_test.h"

namespace lark::gameplay {
class Vehicle;
}

namespace lark::test {

// The whole game, launched straight into one level that the test draws (see board_picture.h). Blank screens stand in
// for the end-game offer and the level-won screen, and note what they were given.
class LevelTest : public JourneyTest {
 protected:
  // Past the tutorials and every introduction.
  static constexpr int kLevelIndex = 8;
  static constexpr int kLevelCoins = 40;

  // A budget of 0 is no limit.
  void StartLevel(std::string_view picture, int moves);
  void StartLevelFile(const std::string& text, int moves);
  // Loads the level anew, however it ended; with a text, that file instead.
  void Restart(const std::optional<std::string>& text = std::nullopt);
  // Takes the open offer.
  void Revive(services::EGOAcceptType payment = services::EGOAcceptType::Coin);

  int MovesLeft() const { return State().level.value().movesLeft; }
  int VehiclesLeft() const { return static_cast<int>(State().level.value().vehicles.size()); }
  // Null unless a vehicle in play has its head there.
  static gameplay::Vehicle* VehicleAt(gameplay::Coord cell);

  // The unlock levels of the level order, by element name or number; set before the start.
  Json openLevels = {{"1", 2}, {"2", 3}};
  std::optional<services::LevelFailedScreenParameters> offer;
  std::optional<features::LeagueLevelSuccessScreenParameters> win;
};

}  // namespace lark::test
