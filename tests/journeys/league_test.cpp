/*
 * Plays the league through its screens, from the invitation over the Starter and Rookie
 * tournaments to the weekly trophy league, and checks screens, prizes and the menu button. No test
 * waits out a real tournament: it forces a trophy total, then sets the device clock just past the
 * stored end time. The end is then noticed by a menu load, a new launch, the open menu or a direct
 * call, and the test taps through the screens that follow. Clock, level and configuration are set
 * before the launch that is to use them.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "features/league/league_helper.h"
#include "features/league/screens/leaderboard_item_area.h"
#include "features/league/screens/leaderboard_list.h"
#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_data_helper.h"
#include "features/league/tournament_helper.h"
#include "framework/flow/menu_flow_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/scenes/scene_handler.h"
#include "platform/desktop/desktop_clock.h"
#include "support/journey_test.h"

namespace lark::features {
namespace {

using testing::ElementsAre;

// Enough trophies to win any board here; the tests use 0 for the opposite result.
constexpr int kUnbeatable = 99'990;

class LeagueJourneyTest : public test::JourneyTest {
 protected:
  // The player's level index equals the opening level, 6, so the league is only just open. The
  // fixed clock, a Monday morning, makes each run start from the same moment.
  LeagueJourneyTest() {
    SetClock(DateTime::FromDate(2024, 5, 6, 8).UnixSeconds());
    SetPref("MainLevelIndex", 6);
    SetPref("KivoVersion", 400);
    SetConfig("TournamentOpenLevel", "6");
    SkipConsent();
  }

  void SetClock(std::int64_t utc) { Device().Get<platform::DesktopClock>().Set(DateTime::FromUnixSeconds(utc)); }

  // What is due at a launch waits for a tap on the button.
  void LaunchAndTapTheButton() {
    Launch();
    Settle();
    EXPECT_THAT(State().screens, ElementsAre());
    Tap("Menu/Tournament");
  }

  // With both tournaments switched off before the launch, the first tap on the button leads
  // straight to the trophy league's rank screen.
  void StartInTheTrophyLeague() {
    SetConfig("Tournament1Enabled", "false");
    SetConfig("Tournament2Enabled", "false");
    LaunchAndTapTheButton();
    EXPECT_THAT(State().screens, ElementsAre("LeagueRankScreen"));
    Leave("LeagueRankScreen/Continue", "rank_first");
    Leave("LeagueLeaderboardScreen_Trophy/Continue", "trophy_first");
  }

  // Lets the time run out on that many trophies, and comes back to the menu.
  void Finish(int trophies) {
    // The total is forced while the tournament still runs, and the end time is read from its data
    // before the clock passes it. Loading the menu again then makes the flow notice the end.
    LeagueHelper::ForceSetLeagueTotalProgress(trophies);
    SetClock(TournamentDataHelper::GetPersistedData().endTimeSeconds + 1);
    SceneHandler::LoadScene(SceneType::Menu, "Test");
    Settle();
  }

  // Takes a good look at a screen, and taps its way out.
  void Leave(std::string_view button, std::string_view snapshot) {
    // Waits for the button first, then another 1.5 seconds so that the snapshot shows a screen at
    // rest.
    WaitUntil([&] { return CanTap(button); }, button);
    Wait(1.5f);
    Snapshot(fmt::format("league_{}", snapshot));
    Tap(button);
  }

  // An empty screen list is not enough, since a flow may be between two screens; the flow flag has
  // to be down as well.
  void ExpectTheMenuIsFree() {
    Settle();
    EXPECT_THAT(State().screens, ElementsAre());
    EXPECT_FALSE(MenuFlowManagerBase::IsFlowInProgress());
  }

  static int VisibleCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }
};

TEST_F(LeagueJourneyTest, FromTheInvitationThroughBothTournamentsIntoTheTrophyLeague) {
  LaunchAndTapTheButton();
  // Opening the invitation must not start the tournament; that takes its Continue button.
  EXPECT_FALSE(TournamentHelper::IsTournamentActive());
  // Nothing has ended yet: the button behind the invitation offers to start.
  WaitUntil([&] { return CanTap("TournamentIntroScreen/Continue"); }, "the invitation");
  EXPECT_FALSE(Shows("ENDED"));
  EXPECT_TRUE(Shows("START"));
  Leave("TournamentIntroScreen/Continue", "intro");
  EXPECT_TRUE(Shows("/50"));
  // Checked straight after the screen opens: Continue cannot be tapped yet, and Leave below waits
  // until it can.
  EXPECT_FALSE(CanTap("TournamentParticipatingScreen_Starter/Continue"));
  Leave("TournamentParticipatingScreen_Starter/Continue", "participating");
  EXPECT_FALSE(CanTap("LeagueLeaderboardScreen_Starter/Info"));
  Leave("LeagueLeaderboardScreen_Starter/Close", "starter");
  ExpectTheMenuIsFree();
  // The Starter tournament lasts an hour, so moments after its start the menu counts 59 minutes.
  EXPECT_TRUE(Shows("59m"));
  Snapshot("league_menu");

  // The info button explains, and starts nothing anew.
  LeagueHelper::AddProgress(1, 1);
  Tap("Menu/Tournament");
  TapWhenReady("LeagueLeaderboardScreen_Starter/Reward");
  Wait(1);
  EXPECT_TRUE(Shows("x1"));
  Snapshot("league_tooltip");
  Tap("LeagueLeaderboardScreen_Starter/Info");
  TapWhenReady("TournamentIntroScreen/Continue");
  TapWhenReady("LeagueLeaderboardScreen_Starter/Continue");
  // The 10 trophies from AddProgress are still there, although the invitation's Continue was
  // tapped a second time.
  EXPECT_EQ(LeagueHelper::GetLeagueTotalProgress(), 10);

  const int coins = VisibleCoins();
  Finish(kUnbeatable);
  EXPECT_TRUE(Shows("ENDED"));
  EXPECT_FALSE(CanTap("LeagueLeaderboardScreen_Starter/Close"));
  Leave("LeagueLeaderboardScreen_Starter/Claim", "starter_ended");
  // Claim on the leaderboard only leads on to the result; the 500 coins show up after the claim
  // there.
  EXPECT_EQ(VisibleCoins(), coins);
  Leave("LeagueResultScreen_Starter/Claim", "result_up");
  EXPECT_EQ(VisibleCoins(), coins + 500);
  TapWhenReady("TournamentIntroScreen/Continue");
  TapWhenReady("TournamentParticipatingScreen_Rookie/Continue");
  TapWhenReady("LeagueLeaderboardScreen_Rookie/Continue");
  ExpectTheMenuIsFree();

  // The Rookie Tournament ends while the app is closed.
  LeagueHelper::ForceSetLeagueTotalProgress(2000);
  // Read while the app still runs, because the clock is moved between Quit and the next launch.
  const int end = TournamentDataHelper::GetPersistedData().endTimeSeconds;
  Quit();
  SetClock(end + 1);
  LaunchAndTapTheButton();
  Leave("LeagueLeaderboardScreen_Rookie/Claim", "rookie_ended");
  Leave("LeagueResultScreen_Rookie/Claim", "result_coins");
  Leave("TournamentIntroScreen/Continue", "intro_trophy");
  TapWhenReady("LeagueRankScreen/Continue");
  ExpectTheMenuIsFree();
  // The Rookie result has led into the trophy league, so its leaderboard is now the one to
  // complete.
  EXPECT_EQ(TournamentScreenHelper::GetCompleteScreenForTournament(),
            ScreenType::LeagueLeaderboardCompleteScreen_Trophy);
}

// Unlike Finish, this test loads no scene after moving the clock, so the open menu has to notice
// the end by itself and replace its countdown.
TEST_F(LeagueJourneyTest, ATournamentThatEndsWhileTheMenuIsOpenLeadsOnToItsResult) {
  LaunchAndTapTheButton();
  TapWhenReady("TournamentIntroScreen/Continue");
  TapWhenReady("TournamentParticipatingScreen_Starter/Continue");
  TapWhenReady("LeagueLeaderboardScreen_Starter/Close");
  ExpectTheMenuIsFree();
  LeagueHelper::ForceSetLeagueTotalProgress(kUnbeatable);
  SetClock(TournamentDataHelper::GetPersistedData().endTimeSeconds + 1);
  Wait(2);
  EXPECT_TRUE(Shows("ENDED"));
  EXPECT_FALSE(Shows("0s"));
  Snapshot("league_menu_ended");
  Tap("Menu/Tournament");
  TapWhenReady("LeagueLeaderboardScreen_Starter/Claim");
  TapWhenReady("LeagueResultScreen_Starter/Claim");
  TapWhenReady("TournamentIntroScreen/Continue");
  TapWhenReady("TournamentParticipatingScreen_Rookie/Continue");
  TapWhenReady("LeagueLeaderboardScreen_Rookie/Continue");
  ExpectTheMenuIsFree();
  // The Rookie tournament lasts a day, so just after its start 23 full hours remain.
  EXPECT_TRUE(Shows("23h"));
}

TEST_F(LeagueJourneyTest, WeeksPromoteAndDemoteAndABreakHidesTheButton) {
  StartInTheTrophyLeague();
  // The first pair fixes the element type, which lets the second be a bare brace list. The order
  // matters: the win lifts the player to Silver, and only from there can the week with 0 trophies
  // lead down to Bronze.
  for (const auto& [trophies, words] : {std::pair(kUnbeatable, "up to the Silver League"), {0, "down to the Bronze"}}) {
    Finish(trophies);
    Leave("LeagueLeaderboardScreen_Trophy/Claim", fmt::format("week_{}", trophies));
    EXPECT_TRUE(Shows(words));
    Leave("LeagueResultScreen_Trophy/Claim", fmt::format("week_result_{}", trophies));
    EXPECT_THAT(State().screens, ElementsAre("LeagueRankScreen"));
    Leave("LeagueRankScreen/Continue", fmt::format("week_rank_{}", trophies));
    ExpectTheMenuIsFree();
  }

  Tap("Menu/Tournament");
  TapWhenReady("LeagueLeaderboardScreen_Trophy/Info");
  TapWhenReady("LeagueRankScreen/Close");
  // Closing the rank screen opened from Info returns to the leaderboard and does not move the flow
  // on.
  EXPECT_THAT(State().screens, ElementsAre("LeagueLeaderboardScreen_Trophy"));

  // The opening level is raised past the player: the week runs on, and is the last.
  const int end = TournamentDataHelper::GetPersistedData().endTimeSeconds;
  Quit();
  // Level 50 is far above the player's 6. The running week can still be finished and claimed, but
  // no new one follows and the button goes away.
  SetConfig("TournamentOpenLevel", "50");
  LaunchAndTapTheButton();
  TapWhenReady("LeagueLeaderboardScreen_Trophy/Info");
  Wait(1);
  Snapshot("league_locked");
  EXPECT_TRUE(Shows("Trophy League will unlock at Level 50!"));
  Quit();
  SetClock(end + 1);
  LaunchAndTapTheButton();
  TapWhenReady("LeagueLeaderboardScreen_Trophy/Claim");
  TapWhenReady("LeagueResultScreen_Trophy/Claim");
  ExpectTheMenuIsFree();
  EXPECT_FALSE(CanTap("Menu/Tournament"));
}

TEST_F(LeagueJourneyTest, ReusedRowsAndScreensShowTheRewardsThatTheyOnceHid) {
  StartInTheTrophyLeague();
  InventoryHelper::DebugSetInventoryItem(InventoryItemType::Currency1, 7);  // unlike any prize
  // No level is loaded between the two weeks, so one result screen serves both.
  for (const int trophies : {0, kUnbeatable}) {
    LeagueHelper::ForceSetLeagueTotalProgress(trophies);
    SetClock(TournamentDataHelper::GetPersistedData().endTimeSeconds + 1);
    // Ends the week by a direct call where Finish would load the menu, which would build the
    // screens anew.
    TournamentHelper::EndTournamentIfNeeded();
    TournamentScreenHelper::ShowLeaderboard({false});
    Wait(2);
    EXPECT_TRUE(Shows(services::ProfileHelper::GetPlayerName()));
    EXPECT_EQ(std::ranges::count(State().buttons, "LeagueLeaderboardScreen_Trophy/Reward"), trophies > 0 ? 3 : 0);
    Tap("LeagueLeaderboardScreen_Trophy/Claim");
    Wait(2);
    // The prize of 2000 may appear only in the winning week. The balance was set to 7 so that it
    // cannot be mistaken for the prize.
    EXPECT_EQ(Shows("2000"), trophies > 0);
    Tap("LeagueResultScreen_Trophy/Claim");
    TapWhenReady("LeagueRankScreen/Continue");
  }
}

TEST_F(LeagueJourneyTest, AClimbEndsWithEveryRankInOrderHoweverFarItGoes) {
  StartInTheTrophyLeague();
  // Stops on the end second itself, where the other tests go one further to have the week ended.
  SetClock(TournamentDataHelper::GetPersistedData().endTimeSeconds);
  LeagueHelper::AddProgress(50, 40);
  TournamentScreenHelper::ShowLeaderboard({true});
  Wait(2);
  Snapshot("league_zones");

  auto& list = *Scene::FindActive<LeaderboardList>();
  // From here the test takes the steps of the climb by hand, in order: lift the old row out as a
  // plate, close the gap, move the list, renumber, and open the new gap.
  list.ShowClimb();
  const int to = list.Board().newUserIndex;
  // Guarantees a long climb: with a new index of 5 the old one must be at least 26. It is fatal
  // because the steps below would prove nothing on a short one.
  ASSERT_GT(list.Board().prevUserIndex, to + 20);
  auto& plate = list.LiftOldRow(*list.GetNode().Parent());
  EXPECT_TRUE(list.GetRect().ContainsWorldPoint(Vec2(plate.GetRect().WorldCenter())));
  list.CollapseOldRow();
  list.JumpTo(to, 2);
  list.RenumberOvertaken();
  list.OpenNewRow(0.5f);
  Wait(2.5f);
  plate.UpdateUI(list.Board().SettledCell(to));

  // Checks the five rows around the new place, where index 7 must read "8". The plate stands in
  // for the row at the new index. The climb has to end at least two places from either end of the
  // list, or a neighbour would not exist.
  for (int index = to - 2; index <= to + 2; ++index) {
    const LeagueLeaderboardItemArea& area = index == to ? plate : *list.AreaOf(index);
    EXPECT_TRUE(area.GetNode().IsActiveInHierarchy());
    EXPECT_EQ(area.GetNode().FindInChildren<Text>()->GetText(), std::to_string(index + 1));
  }
  // The list's own row stays hidden under the plate, or the player would appear twice.
  EXPECT_FALSE(list.AreaOf(to)->GetNode().IsActive());
  EXPECT_NEAR(list.WorldCenterOf(to).y, list.GetRect().WorldCenter().y, 1);
}

}  // namespace
}  // namespace lark::features
