/*
 * Follows the hyper-charge through wins and losses raised as level events. Wins add up from the
 * open level on, and the twelfth makes it active. Before that a loss costs nothing; afterwards
 * quitting, retrying or turning down the end-game offer empties it, and so does killing the app in
 * a level. The introduction hangs on a one-time permission, which asking for it or winning a level
 * uses up and losing an active charge gives back.
 */
#include "features/hyper_charge/hyper_charge_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "framework/scenes/scene_handler.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Charge = HyperChargeHelper;
using enum GameEventType;

constexpr int kOpenLevel = 10;

class HyperChargeTest : public test::FrameworkTest {
 protected:
  HyperChargeTest() { Charge::Initialize(); }

  // A configuration value once read holds for the app run, so a change of it relaunches. A closed hyper-charge empties
  // as the scene changes.
  void Configure(bool isEnabled, int level = 30, int openLevel = kOpenLevel) {
    // Stores the new switch and compares it with the previous one, so calls that change just the
    // level or the open level skip the relaunch.
    if (std::exchange(_isEnabled, isEnabled) != isEnabled) {
      Relaunch();
      StartFramework();
      Charge::Initialize();
    }
    LevelHelper::SetLevelIndex(level);
    InstallConfig(
        {{"HyperchargeEnabled", isEnabled ? "true" : "false"}, {"HyperchargeOpenLevel", std::to_string(openLevel)}});
    // Gives a closed hyper-charge the scene change at which it empties, so tests see the settled
    // count right after Configure.
    SceneHandler::OnSceneUnload().Raise(SceneType::Menu);
  }
  // The outcome carries the level that was won, which the count is judged by; the default of 30
  // lies well above the open level.
  static void WinLevel(int index = 30) {
    LevelOutcome won = test::PlayedOutcome();
    won.level = index;
    test::RaiseLevelEvent(LevelSuccess, {}, won);
  }
  static int CountAfter(GameEventType event) {
    test::RaiseLevelEvent(event);
    return Charge::CumulativeWinCount();
  }

 private:
  bool _isEnabled = true;
};

TEST_F(HyperChargeTest, WinsChargeItFromTheOpenLevelAndOnlyLosingItWhileActiveEmptiesIt) {
  Configure(true);
  WinLevel(kOpenLevel - 1);
  EXPECT_EQ(Charge::CumulativeWinCount(), 0) << "below the open level";
  // Eleven wins, on levels 10 to 20, one short of activation.
  for (int win = 0; win < 11; ++win) WinLevel(kOpenLevel + win);
  // Quit needs its full name because the fixture has a method Quit, which hides the enumerator
  // inside a test.
  for (const auto loss : {EndGameOfferRejected, GameEventType::Quit, LevelRetry, LevelFail, EndGameOfferUsed}) {
    EXPECT_EQ(CountAfter(loss), 11) << "a loss while charging costs nothing";
  }
  EXPECT_FALSE(Charge::ShouldShowActivationScreenFlow() || Charge::IsWarningExist());

  WinLevel();
  EXPECT_TRUE(Charge::IsHyperChargeActive() && Charge::ShouldShowActivationScreenFlow() && Charge::IsWarningExist());
  EXPECT_TRUE(Charge::ShouldPlayProgressAnimation());
  // Counts how often the charge became active, not the wins, so the thirteenth win below leaves it
  // at 1.
  EXPECT_EQ(Charge::TotalActivationCount(), 1);
  WinLevel();
  EXPECT_EQ(Charge::CumulativeWinCount(), 13);
  EXPECT_FALSE(Charge::ShouldPlayProgressAnimation() || Charge::ShouldShowActivationScreenFlow());
  EXPECT_EQ(Charge::TotalActivationCount(), 1) << "only the twelfth win activates";

  // Failing isn't yet the loss, as the end-game offer can still save the level; using that offer
  // keeps the charge. It goes once the offer is rejected or the player quits or retries.
  for (const auto kept : {LevelFail, EndGameOfferUsed}) EXPECT_EQ(CountAfter(kept), 13);
  for (const auto loss : {EndGameOfferRejected, GameEventType::Quit, LevelRetry}) {
    // The round before emptied it, so each loss starts again from an active charge.
    Charge::SetHyperChargeWinCount(12);
    EXPECT_EQ(CountAfter(loss), 0);
    EXPECT_TRUE(Charge::ShouldShowScreenFlow()) << "the next flow introduces it again";
    // Asking uses up the permission: the same question gets a different answer the second time, so
    // the flow should ask once and keep the answer.
    EXPECT_FALSE(Charge::ShouldShowScreenFlow()) << "once";
  }
}

// The level system hears a win first and moves the index on; the first levels, which teach the game, still charge
// nothing, even where the configuration opens the hyper-charge before them.
TEST_F(HyperChargeTest, AWinIsJudgedByTheLevelWonAndNotByTheIndexThatFollows) {
  Configure(true, 4, 1);
  // The index moves from 4 to 5 during this event. Judged by the index the win would count; judged
  // by the level won, 4, it doesn't, and the win on level 5 is the first that does.
  WinLevel(4);
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 5);
  EXPECT_EQ(Charge::CumulativeWinCount(), 0);
  WinLevel(5);
  EXPECT_EQ(Charge::CumulativeWinCount(), 1);
}

TEST_F(HyperChargeTest, TheIntroductionShowsOnceAtZeroUnlessAWinCameFirst) {
  Configure(true);
  EXPECT_TRUE(Charge::ShouldShowScreenFlow());
  EXPECT_FALSE(Charge::ShouldShowScreenFlow());

  Charge::SetHyperChargeWinCount(12);
  // Losing the full charge grants the permission again, and the win after it takes it away.
  CountAfter(GameEventType::Quit);
  WinLevel();
  // Brings the count back to zero, so that the refusal below comes from the spent permission and
  // not from a charge in progress.
  Charge::ResetWinCount();
  EXPECT_FALSE(Charge::ShouldShowScreenFlow()) << "the win spent the permission";
}

TEST_F(HyperChargeTest, ItClosesWithTheConfigurationOrTheFirstLevelsAndAKillInALevelEndsIt) {
  Configure(true, 4);
  EXPECT_FALSE(Charge::IsOpen()) << "the first levels never have it";
  EXPECT_FALSE(Charge::ShouldShowScreenFlow());
  Configure(true, kOpenLevel - 1);
  EXPECT_FALSE(Charge::IsOpen());

  Configure(true);
  // A charge still below twelve is enough here: closing empties it whether it was active or not.
  Charge::SetHyperChargeWinCount(7);
  Configure(false);
  EXPECT_EQ(Charge::CumulativeWinCount(), 0) << "switching it off empties it at the next scene change";
  WinLevel();
  EXPECT_EQ(Charge::CumulativeWinCount(), 0);
}

// The kill is heard as the app starts again, before any scene has changed.
TEST_F(HyperChargeTest, AKillInALevelEndsItAtTheNextStart) {
  // Each pair is the count before the kill and the count left after it. Eleven isn't active and
  // survives; twelve and anything above are lost.
  const std::pair<int, int> kills[] = {{11, 11}, {12, 0}, {15, 0}};
  for (const auto& [count, left] : kills) {
    SCOPED_TRACE(count);
    Relaunch();
    // Set up by hand because Configure would also raise a scene change, and the kill has to be
    // heard before one.
    StartFramework();
    Charge::Initialize();
    LevelHelper::SetLevelIndex(30);
    InstallConfig({{"HyperchargeEnabled", "true"}, {"HyperchargeOpenLevel", std::to_string(kOpenLevel)}});
    Charge::SetHyperChargeWinCount(count);
    InGameAppKillChecker::OnGameOpenAfterInGameKill().Raise(GameType::Normal);
    EXPECT_EQ(Charge::CumulativeWinCount(), left);
  }
}

}  // namespace
}  // namespace lark::features
