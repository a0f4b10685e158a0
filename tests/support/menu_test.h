#pragma once

#include <gmock/gmock.h>

#include "support/journey_test.h"

namespace lark::test {

// The whole game, for tests that begin on the menu.
class MenuTest : public JourneyTest {
 protected:
  // The first level with a menu, before any feature has opened. The daily reward, which would greet every new day,
  // stays away.
  static constexpr int kFirstMenuLevel = 5;

  // Launches a player who stands at that level, and waits until the menu has settled.
  void OpenMenu(int level = kFirstMenuLevel) {
    SkipConsent();
    SetPref("MainLevelIndex", level);
    SetPref("EnergyExistPopUpShown", 1);
    SetConfig("DailyRewardEnabled", "false");
    Launch();
    Settle();
  }

  // For tests of something else at a later level: the introductions of the wheel and the free chest count as seen, and
  // the power-ups and the star collection, which would greet the player with their own, are switched off.
  void EndIntroductions() {
    SetPref("FortuneWheelIntroScreenShown", 1);
    SetPref("FreeChestIntroScreenShown", 1);
    SetConfig("HyperchargeEnabled", "false");
    SetConfig("HyperstrikeEnabled", "false");
    SetConfig("StarCollectionEnabled", "false");
  }

  // Taps, and gives whatever that opens time to appear.
  void Press(std::string_view button) {
    Tap(button);
    Wait(0.5f);
  }
};

}  // namespace lark::test
