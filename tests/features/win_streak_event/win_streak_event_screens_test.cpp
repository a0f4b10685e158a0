#include <gmock/gmock.h>

#include "features/win_streak_event/screens/event_screen.h"
#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using ::testing::ElementsAre;
using Helper = WinStreakEventHelper;

int Coins(bool shown = false) { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown); }

class WinStreakEventScreensTest : public test::WinTest {
 protected:
  void LaunchEvent(int level, const Action& beforeFirstScene = {}) {
    LaunchAt(level, {{"WinStreakEventOpenLevel", "20"}}, beforeFirstScene);
  }

  // A Day run that has reached `wins` with `bots` rivals left.
  static void RunAt(int wins, int bots) {
    Helper::StartEvent("button");
    WinStreakPersistedData record = Helper::GetPersistedData();
    record.winCount = wins;
    record.participantBots->resize(bots);
    Helper::SetPersistedData(record);
  }
};

// The app opened past the open level, so the first intro was decided as it opened and held back. A tap releases it,
// and at a level that is nothing special it has nothing more to show; the next tap opens the event.
TEST_F(WinStreakEventScreensTest, TheFirstTapOnTheButtonReleasesAHeldIntro) {
  LaunchEvent(30);
  ASSERT_EQ(DynamicFlowSystem::GetStatus(DynamicFlowEvent::WinStreak), EventFlowHoldStatus::BeingHold);
  Tap("Menu/WinStreakEvent");
  Wait(0.5f);
  EXPECT_TRUE(State().screens.empty());
  EXPECT_EQ(DynamicFlowSystem::GetStatus(DynamicFlowEvent::WinStreak), EventFlowHoldStatus::NotHolding);
  Tap("Menu/WinStreakEvent");
  Wait(0.5f);
  EXPECT_TRUE(IsOpen("WinStreakEventIntroScreen"));
}

TEST_F(WinStreakEventScreensTest, TheButtonLeadsThroughTheIntroAndTheCrowdToTheTower) {
  LaunchEvent(30);
  DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::WinStreak);
  Tap("Menu/WinStreakEvent");
  Wait(0.5f);
  EXPECT_TRUE(IsOpen("WinStreakEventIntroScreen"));
  Snapshot("balloons_intro");
  Tap("WinStreakEventIntroScreen/Play");
  Wait(0.5f);
  EXPECT_EQ(Helper::GetPersistedData().eventState, EventState::InFirst);
  EXPECT_EQ(Helper::GetPersistedData().startSource, "button");
  // The crowd gathers before the player may go on.
  EXPECT_FALSE(CanTap("WinStreakEventStartScreen/Continue"));
  WaitUntil([this] { return CanTap("WinStreakEventStartScreen/Continue"); }, "the crowd gathers");
  Snapshot("balloons_start");
  Tap("WinStreakEventStartScreen/Continue");
  Wait(4);
  EXPECT_TRUE(IsOpen("WinStreakEventScreen"));
  EXPECT_TRUE(Shows("Win 7 levels in a row!"));
  Snapshot("balloons_tower");
  Tap("WinStreakEventScreen/Continue");
  Settle();
  EXPECT_FALSE(IsOpen("WinStreakEventScreen"));
}

TEST_F(WinStreakEventScreensTest, AWinAtThePrizeStepLiftsTheBalloonAndReleasesTheShare) {
  LaunchEvent(30, [] { RunAt(3, 12); });
  Win();
  Wait(1);
  Snapshot("balloons_banner");
  const int coins = Coins();
  EXPECT_GT(coins, Coins(true));  // the share is held back for the prize screen
  Tap(OnTop("Claim"));
  WaitUntil([this] { return IsOpen("WinStreakEventScreen"); }, "the tower opens");
  Wait(1.5f);
  Snapshot("balloons_rise");
  WaitUntil([this] { return IsOpen("WinStreakEventRewardScreen"); }, "the prize opens");
  Wait(0.5f);
  Snapshot("balloons_prize");
  EXPECT_TRUE(Shows("Halfway Prize!"));
  EXPECT_EQ(Coins(true), coins);
  TapWhenReady("WinStreakEventRewardScreen/Claim");
  Settle();
  EXPECT_EQ(Helper::GetPersistedData().winCount, 4);
  EXPECT_FALSE(IsOpen("WinStreakEventRewardScreen"));
}

TEST_F(WinStreakEventScreensTest, QuittingALevelPopsTheBalloonAndOnlyThenGoesHome) {
  LaunchEvent(30, [] { RunAt(2, 30); });
  Tap("Menu/Play");
  Settle();
  Tap("Hud/Settings");
  Settle();
  Tap(OnTop("Home"));
  Settle();
  EXPECT_TRUE(Shows("Win Streak Balloons"));  // the quit warning names the event
  Snapshot("balloons_quit_warning");
  Tap(OnTop("Quit"));
  Wait(1);
  EXPECT_TRUE(IsOpen("WinStreakEventScreen"));
  EXPECT_TRUE(Shows("Your balloon popped!"));
  Snapshot("balloons_lost");
  EXPECT_EQ(Helper::GetPersistedData().eventState, EventState::NotParticipated);
  EXPECT_EQ(State().scene, "Game");
  WaitUntil([this] { return State().scene == "Menu"; }, "the menu loads", 10);
}

TEST(WinStreakCrowdTest, TheBackRowTakesWhatDoesNotFillAWholeRow) {
  // A phone of 1080 by 2400 pixels is 1209.6 units wide: 774.6 for the crowd, five to a row.
  constexpr float kPhone = 2688.f * 1080 / 2400;
  EXPECT_THAT(CrowdRows(12, kPhone), ElementsAre(2, 5, 5));
  EXPECT_THAT(CrowdRows(10, kPhone), ElementsAre(5, 5));
  EXPECT_THAT(CrowdRows(3, kPhone), ElementsAre(3));
  EXPECT_THAT(CrowdRows(0, kPhone), ElementsAre());
  // A tablet at 3:4 fits ten, so that a shifted row still ends clear of the edge.
  EXPECT_THAT(CrowdRows(25, 2016), ElementsAre(5, 10, 10));
}

}  // namespace
}  // namespace lark::features
