/*
 * Plays wins, losses, claims and kills on the running game and reads the multiplier back from the
 * menu gauge, the stored preferences and the recorded telemetry. Two factors meet in the gauge:
 * the win streak and a timed x2 that comes from a free claim or an ad. A claimed x2 travels as a
 * flying token, and the gauge and the menu flow hold back until it lands. Preferences and config
 * go in before the launch that is to read them.
 */
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "features/league/league_helper.h"
#include "features/league/tournament_helper.h"
#include "features/multiplier/multiplier_collectible.h"
#include "features/multiplier/multiplier_flow_items.h"
#include "features/multiplier/multiplier_gage.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "features/multiplier/x2_multiplier_button.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/telemetry/segmentation_helper.h"
#include "gameplay/rules/game_manager.h"
#include "platform/desktop/desktop_clock.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using Streak = WinStreakMultiplierManager;

class MultiplierTest : public test::WinTest {
 protected:
  // Needs an active gauge in the scene, so runs with MultiplierGageEnabled off must not call it.
  static std::string Gage() {
    return Scene::FindActive<MultiplierGageVisual>()->GetNode().FindInChildren<Text>()->GetText();
  }
  static int X2Seconds() { return InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier, true); }

  void WinAndReturn() {
    Win();
    Claim();
    Settle();
  }
  // The button is Claim for the free offer or Ad for the rewarded one.
  void ClaimX2(const std::string& button) {
    TapWhenReady("Menu/X2");
    TapWhenReady("MultiplierPopUp/" + button);
    Settle();
  }
  void ReloadMenu() {
    SceneHandler::LoadScene(SceneType::Menu, "Test");
    Settle();
  }
};

TEST_F(MultiplierTest, TheStreakCountsFromItsOpenLevelAndReachesTheGauge) {
  LaunchAt(13);
  WinAndReturn();
  EXPECT_EQ(Streak::GetWinStreak(), 0);
  EXPECT_EQ(SegmentationHelper::WinStreakSegment(), PlayerSegment::WinStreak);

  // Played step by step instead of through WinAndReturn, to catch the gauge still on its old
  // factor half a second after the claim.
  Win();
  Claim();
  Wait(0.5f);
  EXPECT_EQ(Gage(), "x1");
  Settle();
  EXPECT_EQ(Gage(), "x1.1");
  Snapshot("streak_menu");

  // The factor does not grow evenly: a streak of 1 gives x1.1, 3 gives x1.3 and 8 gives x3.
  Streak::SetWinStreakSR(7);
  WinAndReturn();
  EXPECT_EQ(Streak::GetWinStreak(), 8);
  EXPECT_EQ(Gage(), "x3");
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(MultiplierTest, OnlyGivingUpCostsTheStreak) {
  SetPref("WinStreakMultiplierStreakCount", 3);
  LaunchAt(21, {{"SagaStartLevel", "1000"}});
  gameplay::GameManager::Get().LevelSuccess(true, false);
  Settle();
  EXPECT_EQ(Streak::GetWinStreak(), 3) << "a skip neither counts nor costs";

  TapWhenReady("Menu/Play");
  Settle();
  ScreenManager::ShowScreen(ScreenType::QuitScreen);
  Wait(1);
  Snapshot("streak_quit");
  EXPECT_TRUE(Shows("Win Streak Multiplier") && ShowsExactly("x1.3"));
  // Killing the app inside a level counts as giving up, and the next launch shows the loss.
  Kill();
  Launch();
  Settle();
  EXPECT_EQ(Streak::GetWinStreak(), 0);

  Streak::SetWinStreakSR(3);
  GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry);
  EXPECT_EQ(Streak::GetWinStreak(), 0);
}

TEST_F(MultiplierTest, TheOfferWarnsOfTheStreakAndRefusingItEndsIt) {
  SetPref("WinStreakMultiplierStreakCount", 4);
  LaunchAt(21, {{"SagaStartLevel", "1000"}});
  gameplay::GameManager::Get().LevelFail(false, false, 0);
  // The first Close brings up the warning and leaves the streak at 4; the second one is the
  // refusal.
  TapWhenReady("EndGameOfferScreen/Close");
  Settle();
  Snapshot("streak_warning");
  EXPECT_TRUE(Shows("You will lose your win streak!"));
  EXPECT_EQ(Streak::GetWinStreak(), 4);
  TapWhenReady("EndGameOfferScreen/Close");
  Settle();
  EXPECT_EQ(Streak::GetWinStreak(), 0);
}

TEST_F(MultiplierTest, TheGaugeShowsTheTotalWithAndWithoutThePlatform) {
  // For the same streak and x2, the total with the platform on is half of the total without it,
  // 3.9 against 7.8. Gauge and manager must agree in both runs.
  for (const auto& [platform, total] : {std::pair{"false", "x7.8"}, {"true", "x3.9"}}) {
    SetPref("WinStreakMultiplierStreakCount", 3);
    LaunchAt(30, {{"MultiplierPlatform_IsEnabled", platform}});
    MultiplierManager::AddX2Multiplier(X2MultiplierSourceType::StarCollection, 60, "collection_event");
    MultiplierManager::ReduceX2Delay(false);
    ReloadMenu();
    EXPECT_EQ(Gage(), total);
    EXPECT_EQ(FactorText(MultiplierManager::CurrentTotalMultiplier()), total);
    Quit();
  }
  EXPECT_FLOAT_EQ(MultiplierGageVisual::GetGateTargetRotation(2.5f), 71.25f);
}

TEST_F(MultiplierTest, TheIntroductionLeadsToAFreeClaimWhoseTimeStartsAsItLands) {
  LaunchAt(16);
  EXPECT_FALSE(CanTap("Menu/X2"));
  WinAndReturn();
  Snapshot("x2_intro");
  Tap("MultiplierIntroScreen/Continue");
  Settle();
  Snapshot("x2_free");
  EXPECT_FALSE(CanTap("MultiplierPopUp/Close"));
  // Drops the events so far, so that the start read below belongs to this claim.
  TakeEvents();
  Tap("MultiplierPopUp/Claim");
  Wait(0.5f);
  Snapshot("x2_flying");
  // The token is still in the air. The time is credited when it lands, so the flight uses up none
  // of the 300 seconds.
  EXPECT_EQ(X2Seconds(), 0);
  Settle();
  EXPECT_NEAR(X2Seconds(), 297, 3);
  // x2 times the x1.1 of the streak that the win above began.
  EXPECT_EQ(Gage(), "x2.2");
  EXPECT_TRUE(CanTap("Menu/X2"));
  Snapshot("x2_running");

  const Json start = TakeEventsNamed("x2_multiplier_start").at(0);
  EXPECT_EQ(start["source"], "collection_event");
  EXPECT_EQ(start["multiplier_duration"], "300");
  EXPECT_EQ(start["league_rank"], "-1");
}

TEST_F(MultiplierTest, AdsAddTimeAndTheNextDayIsFreeAgain) {
  LaunchAt(21);
  ClaimX2("Claim");
  TakeEvents();
  ClaimX2("Ad");
  // The ad adds about 600 seconds to the 300 of the free claim; the range allows for up to 20
  // seconds that ran off meanwhile.
  EXPECT_NEAR(X2Seconds(), 890, 10);
  EXPECT_EQ(TakeEventsNamed("inventory_gain").size(), 2);

  // A day later the popup has its Claim button again. The counts below then stand at three
  // activations, one of them by ad.
  Device().Get<platform::DesktopClock>().Advance(TimeSpan::FromDays(1));
  ClaimX2("Claim");
  EXPECT_EQ(Prefs()["X2MultiplierActivationCount"], 3);
  EXPECT_EQ(Prefs()["X2MultiplierActivationCountWithRewarded"], 1);

  // Two seconds of x2 run out while the menu stays open, so the gauge has to fall back without a
  // reload.
  InventoryHelper::DebugSetInventoryItem(InventoryItemType::X2Multiplier, 2);
  EXPECT_EQ(Gage(), "x2");
  Wait(3);
  EXPECT_EQ(Gage(), "x1");
}

TEST_F(MultiplierTest, ClaimsAreCountedForEachTournament) {
  LaunchAt(21, {{"TournamentOpenLevel", "9"}}, [] { TournamentHelper::TryStartNewTournament(true); });
  ClaimX2("Claim");
  LeagueHelper::AddProgress(2, 1);
  ClaimX2("Ad");
  // Index 1 is the second start, the claim by ad.
  const Json start = TakeEventsNamed("x2_multiplier_start").at(1);
  EXPECT_EQ(start["source"], "rewarded_ad");
  EXPECT_EQ(start["league_score"], "20");
  EXPECT_EQ(start["league_rank"], "1");
  EXPECT_EQ(start["league_multiplier_no"], "2");

  // A new tournament starts its own count at 0 and leaves the overall count at 2.
  TournamentHelper::TryStartNewTournament(false);
  EXPECT_EQ(Prefs()["X2MultiplierActivationCountForLeague"], 0);
  EXPECT_EQ(Prefs()["X2MultiplierActivationCount"], 2);
}

TEST_F(MultiplierTest, NeitherX2NorAStreakSurvivesBelowItsOpenLevel) {
  LaunchAt(21);
  ClaimX2("Claim");
  Streak::SetWinStreakSR(3);
  // Time already running and a stored streak are both dropped once the menu loads at level 13.
  LevelHelper::SetLevelIndex(13);
  ReloadMenu();
  EXPECT_EQ(X2Seconds(), 0);
  EXPECT_EQ(Streak::GetWinStreak(), 0);
}

TEST_F(MultiplierTest, WithoutTheGaugeEverythingStillLands) {
  LaunchAt(22, {{"MultiplierGageEnabled", "false"}});
  MultiplierManager::ClaimFree();
  MultiplierManager::ReduceX2Delay(true);
  WinAndReturn();
  // Every sixth level the offer opens by itself, even while x2 runs.
  Snapshot("x2_ad");
  Tap("MultiplierPopUp/Ad");
  Settle();
  // More than 800 seconds takes both the free 300 and the ad's 600, so the ad has extended the
  // running x2.
  EXPECT_GT(X2Seconds(), 800);
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(MultiplierTest, WhileX2IsSwitchedOffItsOfferNeverOpensByItself) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "x2 running" : "no x2");
    // Level 22 again, where the test above sees the offer open by itself after the win.
    LaunchAt(22, {{"X2Multiplier_IsEnabled", "false"}});
    if (running) {
      MultiplierManager::ClaimFree();
      MultiplierManager::ReduceX2Delay(true);
    }
    const int seconds = X2Seconds();
    WinAndReturn();
    EXPECT_FALSE(IsOpen("MultiplierPopUp"));
    EXPECT_TRUE(CanTap("Menu/Play"));
    // Running time may shrink while the win plays, but nothing may be added to it.
    EXPECT_LE(X2Seconds(), seconds);
    Quit();
  }
}

TEST_F(MultiplierTest, TheButtonsTokenHoldsItsFactorBackUntilItLands) {
  LaunchAt(21);
  // The token is out before the claim is made, so the gauge stays at x1 even after ReduceX2Delay,
  // until the token lands and is no longer counted.
  Scene::FindActive<X2MultiplierButton>()->TakeX2Multiplier();
  MultiplierManager::ClaimFree();
  MultiplierManager::ReduceX2Delay(true);
  EXPECT_EQ(Gage(), "x1");
  Settle();
  EXPECT_EQ(Gage(), "x2");
  EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 0);
}

TEST_F(MultiplierTest, TheFlowWaitsForTheLastToken) {
  for (const bool hasGage : {true, false}) {
    LaunchAt(21, {{"MultiplierGageEnabled", hasGage ? "true" : "false"}});
    // The two delays lie on either side of the check at 1.5 seconds: the first token is down by
    // then, and the second still holds the flow.
    for (const float delay : {0.1f, 2.0f}) {
      auto& token = MultiplierCollectible::Create(*Scene::Root().FindChild("MenuCanvas"));
      token.startDelay = delay;
      token.UpdateMultiplierAmount(2);
      MultiplierManager::RegisterCollectible(token);
    }
    // Counted rather than flagged, so that a second completion would show.
    int completions = 0;
    MultiplierFlowItem(true).Process([&] { ++completions; });
    Wait(1.5f);
    EXPECT_EQ(MultiplierManager::GetCollectibleCount(), 1);
    EXPECT_EQ(completions, 0);
    Wait(2);
    EXPECT_EQ(completions, 1);
    if (hasGage) EXPECT_EQ(Gage(), "x4");
    Quit();
  }
}

}  // namespace
}  // namespace lark::features
