/*
 * Checks the stage ladder behind the multiplier platform: how level events move the stage, what
 * moves and multiplier a stage gives, and how x2, the fail warning and the menu flow build on it.
 * Most tests install a small ladder of five stages, raise events and read the stage back from the
 * helper. The last one drives the whole app, because a kill inside a level shows its effect at the
 * next launch.
 */
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/multiplier_platform/multiplier_platform_fail_warning.h"
#include "features/multiplier_platform/multiplier_platform_flow_item.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/multiplier_platform/streak_list_partitioner.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "monetization/end_game_offer/fail_warning_helper.h"
#include "support/framework_test.h"
#include "support/journey_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Platform = MultiplierPlatformHelper;
using enum GameEventType;

class MultiplierPlatformTest : public test::FrameworkTest {
 protected:
  MultiplierPlatformTest() {
    KivoFeatureHub::Init();
    Platform::Init();
  }

  // Opens or closes the platform by the player's level alone: the open level stays at 50, and the
  // player stands on 50 or on 1. A test can call it again to switch over while the stage is kept.
  static void Configure(bool isOpen) {
    LevelHelper::SetLevelIndex(isOpen ? 50 : 1);
    InstallConfig({{"MultiplierPlatform_IsEnabled", "true"},
                   {"MultiplierPlatform_OpenLevel", "50"},
                   {"MultiplierPlatform_RewardData",
                    R"([{"stage":1,"multiplier":1,"move":0}, {"stage":2,"multiplier":2,"move":2},
                        {"stage":3,"multiplier":3,"move":0}, {"stage":4,"multiplier":4,"move":3},
                        {"stage":5,"multiplier":9,"move":-1}])"}});
  }
  static int StageAfter(GameEventType event) {
    test::RaiseLevelEvent(event);
    return Platform::GetCurrentStreakCount();
  }
};

TEST_F(MultiplierPlatformTest, WinsClimbOnceTheWheelIsThereAndLossesFall) {
  Configure(true);
  // Before the wheel has appeared, a win gives stage 1 and marks the first level as completed, but
  // leaves no rise to play.
  EXPECT_EQ(StageAfter(LevelSuccess), 1);
  EXPECT_TRUE(Platform::GetMultiplierPlatformIs1LevelCompleted());
  EXPECT_FALSE(Platform::GetIsIncreaseAnimationPlay());

  Platform::SetAppearAnimationShown(true);
  // The second 5 is a win on the top stage, which stays there.
  for (const int stage : {2, 3, 4, 5, 5}) EXPECT_EQ(StageAfter(LevelSuccess), stage);
  for (const auto kept : {LevelFail, EndGameOfferUsed, LevelRetry}) EXPECT_EQ(StageAfter(kept), 5);
  EXPECT_TRUE(Platform::GetIsIncreaseAnimationPlay());

  // Set by hand so that the refusal below can be seen clearing it.
  Platform::SetStage3IntroAnimationShown(true);
  EXPECT_EQ(StageAfter(EndGameOfferRejected), 1);
  EXPECT_EQ(Platform::GetBeforeFailStreakCount(), 5);
  EXPECT_TRUE(Platform::GetIsResetAnimationPlay());
  EXPECT_FALSE(Platform::GetIsIncreaseAnimationPlay() || Platform::GetStage3IntroAnimationShown());
  EXPECT_EQ(StageAfter(LevelSuccess), 2);

  // Closed, the platform ignores wins and quits alike; open again, the same Quit drops the stage
  // to 1.
  Configure(false);
  EXPECT_EQ(StageAfter(LevelSuccess), 2);
  EXPECT_EQ(StageAfter(GameEventType::Quit), 2);
  Configure(true);
  EXPECT_EQ(StageAfter(GameEventType::Quit), 1);
}

TEST_F(MultiplierPlatformTest, MovesCarryOverAndAreGivenEvenWhileItIsOff) {
  Configure(false);
  // Stage 3 has no moves of its own and keeps the 2 of stage 2, while the -1 of stage 5 ends the
  // carrying over and gives nothing.
  const std::optional<int> moves[] = {std::nullopt, 0, 2, 2, 3, std::nullopt};
  for (int stage = 0; stage <= 5; ++stage) {
    Platform::SetStreakCount(stage);
    std::string calls;
    EXPECT_EQ(Platform::TryGetStreakAdditionalMovePlayAnimation([&] { calls += "("; }, [&] { calls += ")"; }),
              moves[stage]);
    // Stage 1 yields 0, which is still a value, so both callbacks run in order; at stages 0 and 5
    // neither does.
    EXPECT_EQ(calls, moves[stage] ? "()" : "");
    EXPECT_FALSE(Platform::TryGetCurrentStageStreakMultiplier());
  }
}

TEST_F(MultiplierPlatformTest, X2DoublesTheMultiplierAndSoRaisesTheWarning) {
  Configure(true);
  EXPECT_FALSE(MultiplierPlatformFailWarningHelper::IsWarningExist());
  // x2 is enough for a warning by itself, before the test sets any stage.
  InventoryHelper::AddInventoryItem(InventoryItemType::X2Multiplier, 600, "test");
  EXPECT_TRUE(MultiplierPlatformFailWarningHelper::IsWarningExist());

  Platform::SetStreakCount(3);
  int heard = 0;
  const auto hear = [&](Parameters& all) { heard = all.At(Platform::kStreakMultiplierParameter).As<int>(); };
  GameEventHubHelper::Register(Owner::App(), LevelStart, {.distribute = hear});
  GameEventHubHelper::TriggerEvent(LevelStart);
  // Stage 3 carries the multiplier 3, and x2 doubles it.
  EXPECT_EQ(heard, 6);

  // Makes the platform's warning known to the shared helper, so it has to come before the query,
  // whose value() throws if there is no warning.
  MultiplierPlatformFailWarningHelper::Init();
  int index = 0;
  const std::string warning = monetization::FailWarningHelper::FailWarningExists(index).value();
  Scene::Instantiate(warning, AddCanvas(Scene::Root(), "Offer").GetNode());
  StepSeconds(1);
  EXPECT_THAT(Ui::VisibleTexts(), testing::Contains("x6"));
}

TEST_F(MultiplierPlatformTest, TheFlowStepWaitsOnlyForAWheel) {
  Configure(true);
  int completions = 0;
  // The flow item is a temporary that is gone when Process returns, so a completion held back by
  // the wheel must not depend on it.
  const auto process = [&] { MultiplierPlatformFlowItem().Process([&] { ++completions; }); };
  Platform::SetIntroScreenShown(true);
  process();
  EXPECT_EQ(completions, 1);

  Action finish;
  // This handler takes the wheel's place: it keeps the callback, and the step ends when the test
  // calls it.
  MultiplierPlatformWheelAdapter::Get().onUpdateVisualsStart = [&](Action done) { finish = done; };
  process();
  EXPECT_EQ(completions, 1);
  finish();
  EXPECT_EQ(completions, 2);
}

TEST_F(MultiplierPlatformTest, ThePackedStagesAreInOrderAndBadTextsAreTold) {
  const auto& stages = Platform::TryGetAllStreakRewards();
  // No config is installed here, so these are the packed stages.
  ASSERT_GE(stages.size(), 6u);
  for (int i = 0; i < std::ssize(stages); ++i) EXPECT_EQ(stages[i].stage, i + 1);
  EXPECT_EQ(Platform::TryGetStreakAdditionalMovePlayAnimation({}, {}).value_or(0), 0);

  for (const char* text : {"[]", "[{", "{}", R"([{"stage":"one"}])"}) {
    EXPECT_FALSE(MultiplierPlatformRewardDataValidation::TryValidate(text)) << text;
  }
  // Four texts are refused but three errors are recorded, so one of them is refused silently.
  EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST(StreakListPartitionerTest, SeparatorsOnBothSidesOfAReachedLabelAreReached) {
  // The row holds three copies of eight stages, with one separator more than labels. Streak 3
  // reaches 3 labels in each copy, 9 in all, and 4 separators in each plus the closing one, 13.
  // Streak 0 still reaches the 4 separators that bound the copies, and 99 counts as the full 8.
  for (const auto [streak, labels, separators] : {std::array{3, 9, 13}, {0, 0, 4}, {99, 24, 25}}) {
    const auto parts = MultiplierPlatformStreakListPartitioner::PartitionByStreak(streak, 8, std::vector<int>(24),
                                                                                  std::vector<char>(25));
    EXPECT_EQ(std::ssize(parts.wonLabels), labels);
    EXPECT_EQ(std::ssize(parts.wonSeparators), separators);
  }
}

using MultiplierPlatformJourney = test::JourneyTest;

TEST_F(MultiplierPlatformJourney, KillingTheAppInsideALevelLosesTheStage) {
  SkipConsent();
  SetConfig("MultiplierPlatform_IsEnabled", "true");
  SetConfig("MultiplierPlatform_OpenLevel", "1");
  SetPref("MultiplierPlatformStreakCount", 4);
  // The first pass finds the stored stage 4 and kills the app inside the level; the second launch
  // finds the loss.
  for (const int stage : {4, 1}) {
    Launch();
    WaitUntil([&] { return State().level.has_value(); }, "the first level");
    Settle();
    EXPECT_EQ(Platform::GetCurrentStreakCount(), stage);
    Kill();
  }
}

}  // namespace
}  // namespace lark::features
