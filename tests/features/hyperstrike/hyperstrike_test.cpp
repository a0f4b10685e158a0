/*
 * Checks the hyperstrike, a streak of won levels that becomes active at a configured target, here
 * five. Level events raise or empty the streak, and the same count decides on the progress
 * animation, the activation screen and the warning before quitting. Losses take the streak only
 * once it is active, and they also allow the introduction to be shown again; a kill empties it
 * without doing so. While the feature is closed, wins add nothing and even a full count has no
 * effect on screen.
 */
#include "features/hyperstrike/hyperstrike_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/level_helper.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "monetization/end_game_offer/fail_warning_helper.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Strike = HyperstrikeHelper;
using enum GameEventType;

constexpr int kOpenLevel = 10;
constexpr int kTarget = 5;

class HyperstrikeTest : public test::FrameworkTest {
 protected:
  // Initializes before the first configuration is installed, so each test starts with the feature
  // open at level 30.
  HyperstrikeTest() {
    Strike::Initialize();
    Configure(true);
  }

  static void Configure(bool isEnabled, int level = 30) {
    LevelHelper::SetLevelIndex(level);
    InstallConfig({{"HyperstrikeEnabled", isEnabled ? "true" : "false"},
                   {"HyperstrikeOpenLevel", std::to_string(kOpenLevel)},
                   {"HyperstrikeTargetStreak", std::to_string(kTarget)}});
  }
  // The level just played; the index has moved on past it by the time a win is heard.
  static int CountAfter(GameEventType event, int level = 29) {
    // Wins are raised with a skipped ending, so the tests also prove that a skipped level adds to
    // the streak.
    LevelOutcome outcome = test::PlayedOutcome(event == LevelFail ? LevelEnding::Failed : LevelEnding::Skipped);
    outcome.level = level;
    test::RaiseLevelEvent(event, {}, outcome);
    return Strike::CurrentStreak();
  }
};

TEST_F(HyperstrikeTest, EveryWinCountsWhileOpenAndOnlyLosingItWhileActiveEmptiesIt) {
  // Stops at four, one short of the target; each of these wins plays the progress animation, but
  // nothing announces an activation yet.
  for (int win = 1; win < kTarget; ++win) {
    EXPECT_EQ(CountAfter(LevelSuccess), win) << "a skip counts too";
    EXPECT_TRUE(Strike::ShouldPlayProgressAnimation());
    EXPECT_FALSE(Strike::ShouldShowActivationScreenFlow() || Strike::ShouldShowFailWarning());
  }
  for (const auto loss : {EndGameOfferRejected, GameEventType::Quit, LevelRetry, LevelFail})
    EXPECT_EQ(CountAfter(loss), kTarget - 1);

  EXPECT_EQ(CountAfter(LevelSuccess), kTarget);
  EXPECT_TRUE(Strike::IsHyperstrikeActive() && Strike::ShouldShowActivationScreenFlow() &&
              Strike::ShouldShowFailWarning());
  // The streak goes on counting past the target, while the animation and the activation screen
  // belong to the way there and to the fifth win.
  EXPECT_EQ(CountAfter(LevelSuccess), kTarget + 1);
  EXPECT_FALSE(Strike::ShouldPlayProgressAnimation() || Strike::ShouldShowActivationScreenFlow());

  for (const auto loss : {EndGameOfferRejected, GameEventType::Quit, LevelRetry}) {
    // The streak is put back to the target each time, since a loss takes it only while it is
    // active.
    Strike::SetCurrentStreak(kTarget);
    EXPECT_EQ(CountAfter(loss), 0);
    EXPECT_TRUE(Strike::ShouldShowScreenFlow());
    // The first question spent the permission, so the same call now says no.
    EXPECT_FALSE(Strike::ShouldShowScreenFlow());
  }
  Strike::SetCurrentStreak(kTarget);
  // Ends the streak like the losses above, but grants no new introduction, which is what sets the
  // two apart.
  InGameAppKillChecker::OnGameOpenAfterInGameKill().Raise(GameType::Normal);
  EXPECT_EQ(Strike::CurrentStreak(), 0);
  EXPECT_FALSE(Strike::ShouldShowScreenFlow()) << "a kill does not introduce it again";
}

TEST_F(HyperstrikeTest, NothingCountsOrShowsWhileItIsClosed) {
  // Closed in two ways: first by winning level 9 with the index already on the open level 10, then
  // by the switch at level 30. The second needs a new run for its configuration to count.
  for (const bool isEnabled : {true, false}) {
    if (!isEnabled) {
      Relaunch();
      StartFramework();
      Strike::Initialize();
    }
    // Winning the level before the open one leads to the open one, and does not count yet.
    Configure(isEnabled, isEnabled ? kOpenLevel : 30);
    EXPECT_EQ(CountAfter(LevelSuccess, kOpenLevel - 1), 0);
    // The || binds tighter than the ?:, so both questions in the last branch belong to the
    // switched-off case. In the first case the index has reached the open level, so the
    // introduction isn't asked about.
    EXPECT_FALSE(isEnabled ? Strike::ShouldPlayProgressAnimation()
                           : Strike::ShouldShowScreenFlow() || Strike::ShouldPlayProgressAnimation());
  }
}

// Switched off or not yet open, a full count shows nowhere, and no warning says that a loss would end it.
TEST_F(HyperstrikeTest, AFullCountIsActiveOnlyWhileOpen) {
  using monetization::FailWarningHelper;
  Strike::SetCurrentStreak(kTarget);
  EXPECT_TRUE(Strike::IsHyperstrikeActive() && FailWarningHelper::ShouldShowQuitWarning());
  // Lowers the level to 9 while the stored streak remains 5, so the answer has to depend on being
  // open as well as on the count.
  Configure(true, kOpenLevel - 1);
  EXPECT_FALSE(Strike::IsHyperstrikeActive() || FailWarningHelper::ShouldShowQuitWarning()) << "below its level";

  Relaunch();
  StartFramework();
  Strike::Initialize();
  Configure(false);
  // Sets the full count after the switch is off, so what follows can't be explained by an empty
  // streak.
  Strike::SetCurrentStreak(kTarget);
  EXPECT_FALSE(Strike::IsHyperstrikeActive() || Strike::ShouldShowFailWarning() ||
               FailWarningHelper::ShouldShowQuitWarning())
      << "switched off";
  // Losses aren't tied to the feature being open: otherwise a streak kept while it was off would
  // come back active when it is switched on.
  EXPECT_EQ(CountAfter(GameEventType::Quit), 0) << "a loss still takes the wins that it holds";
}

TEST_F(HyperstrikeTest, AWinBeforeTheFirstFlowSpendsTheIntroduction) {
  // One win is enough: the permission goes with the first, long before the target is reached.
  EXPECT_EQ(CountAfter(LevelSuccess), 1);
  EXPECT_FALSE(Strike::ShouldShowScreenFlow()) << "the win spent the permission";
}

}  // namespace
}  // namespace lark::features
