#pragma once

#include <map>
#include <string>

#include "engine/core/object.h"
#include "support/journey_test.h"

namespace lark::test {

// The whole game on a level order of its own, for what follows a win. Level n pays 10 n + 7 coins, every tenth level is
// Hard, the traffic light unlocks at level 10 and the bomb truck at 20, and the order loops after 40.
class WinTest : public JourneyTest {
 protected:
  using Config = std::map<std::string, std::string>;

  static int CoinsOf(int level) { return 10 * level + 7; }

  // Tournaments, the level race, the win-streak balloons, lives, energy, interstitials, the offers' pop-ups, the
  // power-ups, the star collection and the level map's chests are off unless `config` says otherwise, and the wheel of
  // luck has been introduced. `beforeFirstScene` runs as the splash ends.
  void LaunchAt(int level, const Config& config = {}, const Action& beforeFirstScene = {});
  // From the menu, or in the level that is running. The level-won screen has just opened when it returns.
  void Win();
  // "LeagueLeaderboardCompleteScreen_Empty/Claim", for whichever screen is on top.
  std::string OnTop(std::string_view button) const;
  // Steps until the next scene has loaded.
  void Claim();
  bool ShowsExactly(const std::string& text) const;
};

}  // namespace lark::test
