/*
 * Plays the life system through game events, inventory writes and a clock moved by hand, and
 * compares two figures: the lives in stock and the amount GetLifeAmount reports, which also counts
 * a life on loan to the running level. The fixture puts the player on level 5, which is the open
 * level too, before it initializes the helper. A new install starts with 5 lives, and the tests
 * overwrite that stock where they need another one.
 */
#include "features/lives/life_system_helper.h"

#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "monetization/end_game_offer/fail_warning_helper.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Lives = LifeSystemHelper;
using enum InventoryItemType;

class LivesTest : public test::FrameworkTest {
 protected:
  LivesTest() {
    InstallConfig({{"LifeOpenLevel", "5"}});
    LevelHelper::SetLevelIndex(5);
    Lives::Initialize();
  }

  static int Stock() { return InventoryHelper::GetInventoryItem(Life); }
  // Moves the clock in one jump, then runs a little over a second of frames so that code polling
  // once a second sees it.
  void Pass(int seconds) {
    AdvanceClock(TimeSpan::FromSeconds(seconds));
    StepSeconds(1.05f);
  }
};

TEST_F(LivesTest, ALevelBorrowsALifeThatOnlyAWinReturns) {
  // s start, w win, q quit, r refusal, f fail, u unlimited time begins, g a life grows back
  const struct {
    int before;
    std::string_view story;
    int stock, amount;
  } cases[] = {
      {5, "s", 4, 5},   {3, "sw", 3, 3},  {3, "sq", 2, 2},    {3, "sfr", 2, 2}, {3, "sfw", 3, 3},
      {1, "ssw", 1, 1}, {3, "usq", 3, 3}, {3, "usw", 3, 3},   {3, "suw", 3, 3}, {3, "suq", 2, 2},
      {5, "sg", 5, 5},  {5, "sgw", 5, 5}, {3, "suwsw", 3, 3},
  };
  // The letters missing here, u and g, act on the inventory or the helper directly instead of
  // raising an event.
  const std::map<char, GameEventType> events{{'s', GameEventType::LevelStart},
                                             {'w', GameEventType::LevelSuccess},
                                             {'q', GameEventType::Quit},
                                             {'r', GameEventType::EndGameOfferRejected},
                                             {'f', GameEventType::LevelFail}};
  for (const auto& c : cases) {
    // Quit closes a loan the previous story left open, as "s" does. It comes first because the
    // stock it may touch is written afterwards.
    GameEventHubHelper::TriggerEvent(GameEventType::Quit);
    InventoryHelper::SetInventoryItem(UnlimitedLifeTimed, 0);
    InventoryHelper::SetInventoryItem(Life, c.before);
    for (const char step : c.story) {
      if (step == 'u') InventoryHelper::SetInventoryItem(UnlimitedLifeTimed, 600);
      if (step == 'g') Lives::TryAddLife(1);
      if (events.contains(step)) test::RaiseLevelEvent(events.at(step));
    }
    EXPECT_EQ(Stock(), c.stock) << c.story;
    EXPECT_EQ(Lives::GetLifeAmount(), c.amount) << c.story;
  }
}

TEST_F(LivesTest, TheCountdownStartsAtTheFirstLoanAndKeepsItsPhase) {
  EXPECT_EQ(Stock(), 5) << "a new install";
  Pass(700);
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);
  GameEventHubHelper::TriggerEvent(GameEventType::Quit);
  // Had the countdown run since the install, the 700 seconds would have left 1100.
  EXPECT_EQ(Lives::GetSecondsRemainingForLifeGain(), 1800);

  InventoryHelper::SetInventoryItem(Life, 1);
  // 5500 seconds are three lives (1 to 4) and 100 seconds of the next 1800, so 1700 remain, less
  // the second that Pass steps.
  Pass(3 * 1800 + 100);
  EXPECT_EQ(Stock(), 4);
  EXPECT_NEAR(Lives::GetSecondsRemainingForLifeGain(), 1700, 2);
  // Time for nine more lives, but growth stops at 5.
  Pass(9 * 1800);
  EXPECT_EQ(Stock(), 5);
}

TEST_F(LivesTest, TheGateAndTheWarningYieldToUnlimitedTimeAndTheOpenLevel) {
  using monetization::FailWarningHelper;
  InventoryHelper::SetInventoryItem(Life, 0);
  EXPECT_FALSE(Lives::CanEnterGameplay());
  EXPECT_EQ(FailWarningHelper::GetQuitWarningString(), "You will lose one life.");

  InventoryHelper::SetInventoryItem(UnlimitedLifeTimed, 5);
  EXPECT_TRUE(Lives::CanEnterGameplay());
  EXPECT_FALSE(FailWarningHelper::ShouldShowQuitWarning());

  // Level 4 lies below the open level, so the gate opens with neither lives nor unlimited time.
  InventoryHelper::SetInventoryItem(UnlimitedLifeTimed, 0);
  LevelHelper::SetLevelIndex(4);
  EXPECT_TRUE(Lives::CanEnterGameplay());
  GameEventHubHelper::TriggerEvent(GameEventType::LevelStart);
  EXPECT_EQ(Lives::GetLifeAmount(), 0) << "no loan";
}

}  // namespace
}  // namespace lark::features
