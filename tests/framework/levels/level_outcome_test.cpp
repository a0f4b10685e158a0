/*
 * Checks how the end of a level travels from its raiser to its listeners. Raising an outcome
 * triggers the matching hub event, whose typed listeners get the outcome along with the
 * parameters, and the ended notice follows once they have run. The tests pin down the reported end
 * types, the order of the calls, and the refusal of an end that has no outcome or is raised inside
 * another.
 */
#include "framework/levels/level_outcome.h"

#include <gmock/gmock.h>

#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;

class LevelOutcomeTest : public test::FrameworkTest {};

TEST(LevelOutcome, EachEndingReportsTheEndTypeOfTheLevelEvents) {
  struct Case {
    LevelEnding ending;
    std::optional<LevelFailReason> reason;
    const char* endType;
  };
  // A failure's end type follows its reason: Move and Time share "fail", while Pedestrian and
  // Stuck have their own. Both kinds of skip count as wins.
  for (const Case& c :
       {Case{LevelEnding::Won, {}, "success"}, Case{LevelEnding::Skipped, {}, "skip"},
        Case{LevelEnding::SideSkipped, {}, "side_skip"}, Case{LevelEnding::Failed, LevelFailReason::Move, "fail"},
        Case{LevelEnding::Failed, LevelFailReason::Time, "fail"},
        Case{LevelEnding::Failed, LevelFailReason::Pedestrian, "pedestrian_crash"},
        Case{LevelEnding::Failed, LevelFailReason::Stuck, "stop_stuck"}}) {
    const LevelOutcome outcome{.ending = c.ending, .failReason = c.reason};
    EXPECT_STREQ(outcome.EndType(), c.endType);
    EXPECT_EQ(outcome.IsWin(), c.ending != LevelEnding::Failed) << c.endType;
  }
}

// The typed listeners take their places in the hub's phases; what leaves the level hears of it once they are done.
TEST_F(LevelOutcomeTest, ListenersHearTheOutcomeInTheHubsOrderAndTheEndLast) {
  std::vector<std::string> heard;
  const auto note = [&heard](const char* what) {
    return [&heard, what](const LevelOutcome& outcome, Parameters&) {
      heard.push_back(fmt::format("{} {}", what, outcome.level));
    };
  };
  // Registered before the typed listener, so "hub" precedes "won 12". The gatherer is registered
  // later and still comes first, because gathering precedes distribution.
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelSuccess,
                               {.distribute = [&](Parameters&) { heard.emplace_back("hub"); }});
  LevelEnd::OnWon(Owner::App(), {.gather = note("gather"), .distribute = note("won")});
  LevelEnd::OnFailed(Owner::App(), {.distribute = note("lost")});
  LevelEnd::OnEnded().Subscribe(
      Owner::App(), [&](const LevelOutcome& outcome) { heard.push_back(fmt::format("ended {}", outcome.EndType())); });

  LevelEnd::Raise({.level = 12, .ending = LevelEnding::SideSkipped}, {{"complete_type", "side_skip"}},
                  AnalyticsKeyList{"complete_type"});
  // A failure does not trigger LevelSuccess, so the plain listener above stays silent this time.
  LevelEnd::Raise({.level = 13, .ending = LevelEnding::Failed, .failReason = LevelFailReason::Stuck});
  EXPECT_THAT(heard, ElementsAre("gather 12", "hub", "won 12", "ended side_skip", "lost 13", "ended stop_stuck"));
  EXPECT_EQ(LevelEnd::Last().value().level, 13);
}

// A level's end that no outcome raised would leave the listeners guessing, so it fails where it is raised.
TEST_F(LevelOutcomeTest, AnEndWithoutItsOutcomeThrowsToItsRaiser) {
  LevelEnd::OnWon(Owner::App(), {.distribute = [](const LevelOutcome&, Parameters&) {}});
  // The hub is triggered directly here, so there is no outcome to give the typed listener.
  EXPECT_ANY_THROW(GameEventHubHelper::TriggerEvent(GameEventType::LevelSuccess));
  // One raised from inside another's listeners is refused too, and the first still ends whole.
  int ended = 0;
  LevelEnd::OnEnded().Subscribe(Owner::App(), [&](const LevelOutcome&) { ++ended; });
  LevelEnd::OnFailed(Owner::App(), {.distribute = [](const LevelOutcome&, Parameters&) {
                       EXPECT_ANY_THROW(LevelEnd::Raise({.ending = LevelEnding::Won}));
                     }});
  LevelEnd::Raise({.ending = LevelEnding::Failed, .failReason = LevelFailReason::Move});
  EXPECT_EQ(ended, 1);
  // The refused raise must leave nothing behind, or this later one would be refused as well.
  LevelEnd::Raise({.ending = LevelEnding::Won});
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace lark
