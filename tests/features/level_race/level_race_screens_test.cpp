/*
 * Drives the level race through its screens as a player would: launch, tap, wait, then read what
 * is open, what it shows and what was stored. LaunchRace can set up a race before the first scene,
 * and EndedRace makes one whose time is over. A race that has run out still counts as joined until
 * the player continues from its end, or from the claim screen if there is a prize. The waits and
 * settles between taps give the screens time to open and close.
 */
#include <gmock/gmock.h>

#include "features/level_race/level_race_helper.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "services/ads/ad_manager_adapter.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using ::testing::IsSupersetOf;
using Race = LevelRaceHelper;

constexpr int kOpenLevel = 21;

// By default the amount owned; with shown, the amount on display, which catches up once a prize
// has been presented.
int Coins(bool shown = false) { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown); }

// Adds a launch with the race enabled and its opening level set to kOpenLevel, so the levels used
// in the tests can be read against 21.
class LevelRaceScreensTest : public test::WinTest {
 protected:
  void LaunchRace(int level, const Action& beforeFirstScene = {}) {
    LaunchAt(level, {{"LevelRaceEnabled", "true"}, {"LevelRaceOpenLevel", std::to_string(kOpenLevel)}},
             beforeFirstScene);
  }

  // A race that began a day ago, with the player at `levels`; bots at the easy pace have 20, 20, 16 and 11 by now.
  static void EndedRace(int levels, int level = 30) {
    LevelHelper::SetLevelIndex(10);
    Race::Participate();
    LevelHelper::SetLevelIndex(level);
    // A copy, so the edits below take effect when SetPersistedData stores them.
    LevelRacePersistedData record = Race::GetPersistedData();
    // Moves the start back by a day rather than the clock forward, so nothing else in the game
    // ages with it.
    record.startSeconds -= 86400;
    record.levelsPassed = levels;
    // Counted from the moved start, which places the player's last progress 1000 seconds into the
    // race.
    record.lastProgressSeconds = record.startSeconds + 1000;
    Race::SetPersistedData(record);
  }

  void OpenFromMenu() {
    Tap("Menu/LevelRace");
    Wait(0.5f);
  }
};

TEST_F(LevelRaceScreensTest, TheFirstJoinIsFreeAndLaterOnesCostAnAd) {
  LaunchRace(30);
  OpenFromMenu();
  EXPECT_TRUE(CanTap("LevelRaceIntroScreen/Accept"));
  EXPECT_FALSE(CanTap("LevelRaceIntroScreen/Ad"));
  // Discards earlier events, so the next take holds what the join itself sends.
  TakeEventsNamed("level_race");
  Tap("LevelRaceIntroScreen/Accept");
  Wait(0.5f);
  EXPECT_EQ(Race::GetState(), LevelRaceState::InRace);
  EXPECT_EQ(Prefs()["LevelRaceEnterCount"], 1);
  const std::vector<Json> started = TakeEventsNamed("level_race");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]["event_type"], "start");
  EXPECT_TRUE(IsOpen("LevelRaceLeaderboardScreen"));
  EXPECT_TRUE(Shows("0/20"));
  Snapshot("race_standings");
  Tap("LevelRaceLeaderboardScreen/Continue");
  Wait(0.5f);
  EXPECT_TRUE(State().screens.empty());
  // Lets the countdown drop below the full 24 hours.
  Wait(1);
  EXPECT_TRUE(Shows("23h 59m")) << "the menu's button counts down to the race's end";

  // Clears the race but not the count of entries, which is why the next join asks for an ad.
  Race::ResetRace();
  OpenFromMenu();
  EXPECT_FALSE(CanTap("LevelRaceIntroScreen/Accept"));
  std::vector<std::string> askedFor;
  // Takes the place of a real ad and notes who asked for it. The expected "level_race/2" joins the
  // trigger and the number of this entry.
  services::AdManagerAdapter::Register(Owner::App(), services::ShowAdRequestType::Rewarded,
                                       [&askedFor](const services::AdCallerInfo& caller, const auto&) {
                                         askedFor.push_back(caller.triggerId + "/" + caller.custom);
                                       });
  Tap("LevelRaceIntroScreen/Ad");
  Settle();
  EXPECT_EQ(Race::GetState(), LevelRaceState::InRace);
  EXPECT_EQ(Prefs()["LevelRaceEnterCount"], 2);
  EXPECT_THAT(askedFor, ::testing::ElementsAre("level_race/2"));
}

TEST_F(LevelRaceScreensTest, ATapOnTheButtonFirstReleasesAHeldInvitation) {
  LaunchRace(30);
  DynamicFlowSystem::SetStatus(DynamicFlowEvent::LevelRace, EventFlowHoldStatus::BeingHold);
  OpenFromMenu();
  // The held step had nothing to show away from the open level.
  EXPECT_TRUE(State().screens.empty());
  EXPECT_EQ(DynamicFlowSystem::GetStatus(DynamicFlowEvent::LevelRace), EventFlowHoldStatus::NotHolding);
  // The first tap was spent on releasing the hold, so the intro takes a second one.
  OpenFromMenu();
  EXPECT_TRUE(IsOpen("LevelRaceIntroScreen"));
}

TEST_F(LevelRaceScreensTest, BelowTheOpenLevelTheIntroOnlySaysWhenItOpens) {
  LaunchRace(12);
  ScreenManager::ShowScreen(ScreenType::LevelRaceIntroScreen, Action());
  Wait(0.5f);
  EXPECT_TRUE(Shows("Level Race will unlock at Level 21!"));
  // Closing is all that is offered: neither joining nor an ad below level 21.
  EXPECT_THAT(State().buttons, ::testing::ElementsAre("LevelRaceIntroScreen/Close"));
  Snapshot("race_locked");
}

TEST_F(LevelRaceScreensTest, AWinThatReachesTheOpenLevelBringsTheInvitation) {
  // Level 20, so a single win reaches 21 and the intro comes up without a tap on the menu's
  // button.
  LaunchRace(kOpenLevel - 1);
  Win();
  Claim();
  Settle();
  EXPECT_TRUE(IsOpen("LevelRaceIntroScreen"));
  Tap("LevelRaceIntroScreen/Close");
  Settle();
  // Turning the invitation down must not count as joining.
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);
}

TEST_F(LevelRaceScreensTest, EachCountedWinShowsTheStandingsOnTheLevelWonScreen) {
  // Joined before the first scene, so the win falls into a race that is already running.
  LaunchRace(30, [] { Race::Participate(); });
  Win();
  Settle();
  Snapshot("race_banner");
  EXPECT_TRUE(Shows("1/20"));
  EXPECT_EQ(Race::GetLevelsPassed(), 1);
}

TEST_F(LevelRaceScreensTest, OutsideThePrizesTheEndOnlyCarriesOn) {
  // 3 levels against 20, 20, 16 and 11 make fifth place, which carries no prize.
  LaunchRace(30, [] { EndedRace(3); });
  OpenFromMenu();
  EXPECT_TRUE(IsOpen("LevelRaceLeaderboardEndScreen"));
  EXPECT_TRUE(Shows(Race::kLoseText) && Shows("CONTINUE"));
  EXPECT_FALSE(IsOpen("LevelRaceClaimScreen"));
  const int coins = Coins();
  TakeEventsNamed("level_race");
  Tap("LevelRaceLeaderboardEndScreen/Continue");
  Settle();
  const std::vector<Json> ended = TakeEventsNamed("level_race");
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0]["event_type"], "complete");
  EXPECT_EQ(ended[0]["user_rank"], 5);
  // With no prize to claim, continuing from the end screen is enough to leave the race.
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);
  EXPECT_EQ(Coins(), coins);
  // Released by the button, the flow's step leads on to the next race, and then has no flow to go on with.
  EXPECT_TRUE(IsOpen("LevelRaceIntroScreen"));
  Tap("LevelRaceIntroScreen/Close");
  Settle();
  EXPECT_TRUE(State().screens.empty());
}

// A race that is over when a win brings the open level (the level was below it when the race was joined, as the open
// level may be moved): its end comes first, and no invitation replaces the race and its unclaimed prize.
TEST_F(LevelRaceScreensTest, AtTheOpenLevelARaceThatIsOverShowsItsEndFirst) {
  LaunchRace(kOpenLevel - 1);
  DynamicFlowSystem::SetShowLevel(DynamicFlowEvent::LevelRace, kOpenLevel - 1);  // not held back
  TapWhenReady("Menu/Play");
  WaitUntil([this] { return State().level.has_value(); }, "the level");
  // Put in place while the level is being played, so the win meets a race that is already over.
  // The level is passed on because the default of 30 would lie beyond the one this win has to
  // reach.
  EndedRace(20, kOpenLevel - 1);
  Win();
  Claim();
  Settle();
  EXPECT_TRUE(IsOpen("LevelRaceLeaderboardEndScreen"));
  EXPECT_FALSE(IsOpen("LevelRaceIntroScreen"));
  // Showing the end does not close the race; its prize is still waiting to be claimed.
  EXPECT_EQ(Race::GetState(), LevelRaceState::InRace);
}

TEST_F(LevelRaceScreensTest, TheWinnerCelebratesThenOpensAChestThatReleasesThePrize) {
  // Two bots also stand at 20 by now, yet the player, whose last progress came after 1000 seconds,
  // is first.
  LaunchRace(30, [] { EndedRace(20); });
  OpenFromMenu();
  EXPECT_TRUE(Shows(Race::kFirstText) && Shows("1st Place!"));
  Snapshot("race_winner");
  Tap("LevelRaceLeaderboardEndScreen/Continue");  // the celebration
  Wait(0.6f);
  // The claim button waits for the celebration: it is not there after 0.6 seconds, but it is after
  // 2.1.
  EXPECT_FALSE(CanTap("LevelRaceLeaderboardEndScreen/Claim"));
  Wait(1.5f);
  const int coins = Coins();
  Tap("LevelRaceLeaderboardEndScreen/Claim");
  Step();
  // The prize is owned as soon as the claim is tapped, while the display keeps the old amount
  // until the claim screen has played.
  EXPECT_EQ(Coins(), coins + 500);
  EXPECT_EQ(Coins(true), coins);
  EXPECT_TRUE(IsOpen("LevelRaceClaimScreen"));
  Wait(2);
  Snapshot("race_claim");
  EXPECT_TRUE(Shows("500") && Shows("x2"));
  EXPECT_EQ(Coins(true), coins + 500);
  Tap("LevelRaceClaimScreen/Continue");
  Settle();
  // Leaving the claim screen is what ends the race for the winner.
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);
}

}  // namespace
}  // namespace lark::features
