/*
 * Flies reward icons with both collect systems and notes each callback as a letter, so one string
 * shows how often and in what order they ran. The callbacks stand for what a flight owes: a killed
 * flight, or one that loses its start or target, still runs them, while a scene unload ends it
 * silently or with a forced destroy. Time passes only as the tests step frames, which makes the
 * moments of arrival exact enough to check between two copies.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "framework/rewards/collectible.h"
#include "framework/rewards/curved_collect_playground.h"
#include "framework/rewards/curved_collect_runner.h"
#include "framework/rewards/reward_flights.h"
#include "framework/rewards/reward_target.h"
#include "framework/scenes/scene_handler.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
constexpr auto kCoins = InventoryItemType::Currency1;

class RewardsTest : public test::PlatformTest {
 protected:
  RewardsTest() { CurvedCollect2Manager::Init(); }

  Action Note(char letter) {
    return [this, letter] { heard += letter; };
  }
  // Five copies, a tenth of a second apart, that note "a" for each arrival and "E" for the end.
  CurvedCollectData FiveCoins() {
    // The empty action given after the first one neither replaces it nor fails. With a duration of
    // 1 the copies arrive at 1.0, 1.1, 1.2, 1.3 and 1.4 seconds.
    return CurvedCollect::NewCollect(start, target, 1)
        .SetMultipleMove(FlyingIcon("icons/coin"), 0.1f, 5)
        .SetDestroyOnComplete(true)
        .SetOnSingleComplete(Note('a'))
        .SetOnSingleComplete({})
        .SetOnSequenceComplete(Note('E'));
  }
  CurvedCollect2Bucket Bucket() {
    return {.startingFrom = start,
            .goingTo = target,
            .movementObject = AddRect(canvas, "Badge", {}).GetNode().Add<CurvedCollect2Instance>(),
            .movementDuration = 1};
  }
  void Play(const CurvedCollect2Bucket& bucket) {
    // The listeners are added after Play has returned, so an event raised inside Play would go
    // unheard.
    const auto out = CurvedCollect2Manager::Play(bucket);
    out->onTargetHit.Subscribe(Owner::App(), Note('h'));
    out->onSingleComplete.Subscribe(Owner::App(), Note('s'));
    out->onSequenceComplete.Subscribe(Owner::App(), Note('E'));
    out->onForceDestroy.Subscribe(Owner::App(), Note('X'));
  }
  static void Unload() { SceneHandler::OnSceneUnload().Raise(SceneType::Menu); }
  static int ObjectsInFlight() { return CurvedCollectRunnerHelper::GetRunner().GetNode().ChildCount(); }

  std::string heard;
  // Members are built in the order of declaration, so the canvas has to stand before the two
  // rectangles placed on it.
  Canvas& canvas = AddCanvas(Scene::Root(), "Canvas");
  RectTransform& start = AddRect(canvas, "Start", {.size = {100, 100}});
  RectTransform& target = AddRect(canvas, "Target", {.at = {400, 1000}, .size = {50, 50}});
};

TEST_F(RewardsTest, TargetsAreFoundByItemKindOrByType) {
  EXPECT_EQ(RewardTargetHelper::TryGetTarget(RewardTargetType::Shop).target, nullptr);
  EXPECT_ANY_THROW(RewardTargetHelper::GetRewardTarget({}, {}));

  auto& shop = target.GetNode().Add<GenericRewardTarget>(RewardTargetType::Shop);
  // This entry carries the item kind but is no inventory target, so a search by kind passes over
  // it while a search by type finds it.
  shop.targets = {{.isInventoryTarget = false, .itemType = kCoins, .targetRect = start}};
  EXPECT_EQ(RewardTargetHelper::TryGetTarget(kCoins).rect, nullptr);
  shop.targets.push_back({.itemType = kCoins, .targetRect = target});
  EXPECT_EQ(RewardTargetHelper::TryGetTarget(kCoins).rect, &target);
  EXPECT_EQ(RewardTargetHelper::TryGetTarget(RewardTargetType::Shop).rect, &start);

  // No target is given, so the flight finds the registered one by its item kind.
  FlyReward(kCoins, CoinFlight(start, {}, 3), Note('a'), Note('E'));
  StepSeconds(2);
  EXPECT_EQ(heard, "aaaE");
  target.GetNode().SetActive(false);
  EXPECT_EQ(RewardTargetHelper::GetRewardTarget(kCoins), nullptr);
}

TEST_F(RewardsTest, TheSpeedCurveSharesOutTheTimeWithoutChangingIt) {
  CurvedCollect::NewCollect(start, target, 1)
      .SetSpeedCurve(Curve({{0.5f, 2}, {0.501f, 1}}))
      .SetSizeCurve(Curve::Constant(2), SizeCurveType::Dependent)
      .SetOnSequenceComplete(Note('E'))
      .Play();
  // The first half of the way runs at speed 2 and the second at speed 1, so they take a third and
  // two thirds of the second. Twenty frames at sixty a second are that first third, and the icon
  // is halfway.
  Step(20);
  EXPECT_LT(glm::distance(start.WorldCenter(), Vec3(200, 500, 0)), 15);
  Step(38);
  EXPECT_EQ(heard, "");
  Step(3);
  EXPECT_EQ(heard, "E");
  EXPECT_LT(glm::distance(start.WorldCenter(), target.WorldCenter()), 0.01f);
  // The target is 50 wide and the size curve doubles it.
  EXPECT_NEAR(start.Width(), 100, 1);
}

TEST_F(RewardsTest, ADistanceGivesATimeWithinItsBounds) {
  // At 1000 units a second, 100 units would take 0.1 and are raised to 0.3, 500 take 0.5, and 2000
  // would take 2 and are cut to 1.
  for (const auto& [distance, seconds] : {std::pair{100.0f, 0.3f}, {500.0f, 0.5f}, {2000.0f, 1.0f}}) {
    target.SetAnchoredPosition({0, distance});
    heard.clear();
    // The later SetMultipleMove replaces the five copies with one. It flies a copy of the start,
    // so the start itself stays in place for the next distance.
    FiveCoins().SetVelocity(false, 1000, 0.3f, 1).SetMultipleMove(FlyingCopyOf(start), 0, 1).Play();
    StepSeconds(seconds - 0.04f);
    EXPECT_EQ(heard, "");
    StepSeconds(0.08f);
    EXPECT_EQ(heard, "aE");
  }
}

TEST_F(RewardsTest, KillRunsWhatIsOwedAndNothingRunsTwice) {
  CurvedCollectData flight = FiveCoins().Play();
  // Two copies have arrived by now and the third is due at 1.2, so Kill owes three arrivals and
  // the end.
  StepSeconds(1.17f);
  EXPECT_EQ(heard, "aa");
  flight.Kill();
  EXPECT_EQ(heard, "aaaaaE");
  StepSeconds(1);
  flight.Kill();
  EXPECT_EQ(heard, "aaaaaE");
  EXPECT_EQ(ObjectsInFlight(), 0);
}

TEST_F(RewardsTest, AFlightThatCannotGoOnStillPaysOut) {
  // No target is registered in this test, so the flight fails at once, yet both arrivals and the
  // end are paid.
  FlyReward(kCoins, CoinFlight(start, {}, 2), Note('a'), Note('E'));
  Step();
  EXPECT_EQ(std::exchange(heard, {}), "aaE");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Target object is missing")));

  FiveCoins().Play();
  // The copies due at 0 and 0.1 seconds have left by now; the other three lose their start but
  // still count as arrivals.
  StepSeconds(0.15f);
  start.GetNode().Destroy();
  StepSeconds(2);
  EXPECT_EQ(heard, "aaaaaE");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Start object is inactive")));
}

TEST_F(RewardsTest, TemplatesArePickedByWeight) {
  const auto noting = [this](char letter) -> FlyTemplate {
    return [this, letter](Node& parent) -> RectTransform& {
      heard += letter;
      return AddRect(parent, "", {});
    };
  };
  CurvedCollect::NewCollect(start, target, 0).SetMultipleMove({{1, noting('x')}, {3, noting('y')}}, 0, 200).Play();
  Step(205);
  // Weight 3 out of 4 gives 150 of 200 on average, with a standard deviation of about 6, so 20
  // leaves ample room for chance.
  EXPECT_NEAR(std::ranges::count(heard, 'y'), 150, 20);
}

TEST_F(RewardsTest, AnUnloadEndsFlightsSilentlyAndForceDestroysOnce) {
  // The spawn delay of 0.5 outlasts the 0.3 seconds before the unload, so not even the start of a
  // move is heard.
  FiveCoins().SetSpawnDelay(0.5f, 0).SetOnSingleMoveStart([this](Node&) { heard += 'm'; }).Play();
  Play(Bucket());
  StepSeconds(0.3f);
  Unload();
  StepSeconds(2);
  Unload();
  // The single X comes from the second flight; the repeated unload adds nothing.
  EXPECT_EQ(heard, "X");
  EXPECT_FALSE(CurvedCollectRunnerHelper::IsAnythingFlying());
}

TEST_F(RewardsTest, ThePlaygroundPlaysAtATap) {
  auto& button = start.GetNode().Add<Button>();
  start.GetNode().Add<CurvedCollectTest>().parameters = ItemFlight("icons/hint", start, target);
  button.onClick.Raise();
  EXPECT_TRUE(CurvedCollectRunnerHelper::IsAnythingFlying());
}

TEST_F(RewardsTest, ShowyCopiesEachHitAndCleanUpAfterThemselves) {
  CurvedCollect2Bucket bucket = ShowyFlight(start, target);
  bucket.spawnInstance = true;
  bucket.spawnCount = 3;
  bucket.spawnDelay = 0.3f;
  Play(bucket);
  StepSeconds(3);
  // The flight is over by now, so this unload raises no forced destroy.
  Unload();
  // The end of the sequence is told at the last hit, ahead of the last copy's own completion.
  EXPECT_EQ(heard, "hshshEs");
  EXPECT_EQ(start.GetNode().Parent(), &canvas.GetNode());
}

TEST_F(RewardsTest, PhasesFollowEachOtherAndTheirScalesMultiply) {
  CurvedCollect2Bucket bucket = Bucket();
  bucket.preMovementEnabled = bucket.postMovementEnabled = true;
  bucket.preMovementStartDelay = 0.1f;
  bucket.preScaleCurve = Curve({{0, 1}, {0.3f, 2}});
  bucket.preRotationCurve = Curve({{0, 0}, {0.4f, 30}});
  bucket.postMovementStartDelay = 0.2f;
  bucket.postScaleCurve = Curve({{0, 1}, {0.3f, 3}});
  bucket.movementObject->actions.movementLateStart.Subscribe(canvas, [this](Node&) { heard += 'm'; });
  Play(bucket);
  // The phase before the movement lasts 0.1 plus the longer curve's 0.4, so the move starts at
  // 0.5, hits at 1.5 and, after 0.2 and 0.3 more, ends at 2.0. The looks at 0.45, 0.95, 1.45 and
  // 1.95 fall just before or well between these.
  StepSeconds(0.45f);
  for (const char* expected : {"", "m", "m", "mh"}) {
    EXPECT_EQ(heard, expected);
    StepSeconds(0.5f);
  }
  EXPECT_EQ(heard, "mhEs");
  const Node& badge = bucket.movementObject->GetNode();
  EXPECT_LT(glm::distance(badge.Position(), target.WorldCenter()), 0.01f);
  // The scales of 2 before and 3 after the movement multiply to 6.
  EXPECT_FLOAT_EQ(badge.LocalScale().x, 6);
}

TEST_F(RewardsTest, AShowyFlightThatCannotStartCompletesInTheNextFrame) {
  EXPECT_ANY_THROW(CurvedCollect2Manager::Play({}));
  CurvedCollect2Bucket noTarget = Bucket(), noCopies = Bucket();
  noTarget.goingTo = nullptr;
  noCopies.spawnInstance = true;
  noCopies.spawnCount = 0;
  Play(noTarget);
  Play(noCopies);
  Step();
  // The flight without a target completes its one object and the sequence; the one with no copies
  // has just a sequence to end.
  EXPECT_EQ(heard, "EsE");
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(RewardsTest, AModifiedCurveHasFlatEndsAndAMiddleKey) {
  const Curve curve = GetModifiedCurve(Curve::Linear(), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  // Between a flat start and a middle key of slope 1, the cubic gives 0.25 less 0.0625; a straight
  // line would give 0.25.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.1875f);
  EXPECT_NEAR(GetModifiedCurve(Curve::Linear(), 0.1f).Keys().at(1).value, 0.5f, 0.2f);
}

TEST_F(RewardsTest, CollectiblesFlyWhenTheFlowAsksAndReleaseItOnce) {
  auto& gone = AddRect(canvas, "").GetNode().Add<CurrencyCollectible>();
  CollectibleHelper::RegisterCollectible(gone);
  gone.GetNode().Destroy();
  Step();
  // A destroyed collectible no longer counts, and the callback is not kept either: no X is heard
  // below.
  EXPECT_FALSE(CollectibleHelper::CollectibleExists(Note('X')));

  auto& stars = start.GetNode().Add<CurrencyCollectible>();
  stars.startDelay = 0.5f;
  stars.time = 1;
  stars.targetRect = target;
  stars.spawnPrefab = FlyingIcon("icons/star");
  // The amount goes into the label; the number of copies stays at five, as the arrivals show.
  stars.SetCollectibleAmount(12);
  stars.RegisterToSingleComplete(stars, Note('a'));
  stars.RegisterToSequenceComplete(stars, Note('E'));
  // A delay of 0.5, a flight of 1 and four gaps of 0.1 between five copies.
  EXPECT_FLOAT_EQ(stars.GetTotalTime(), 1.9f);
  CollectibleHelper::RegisterCollectible(stars);
  EXPECT_TRUE(CollectibleHelper::CollectibleExists(Note('F')));
  StepSeconds(1);
  EXPECT_THAT(Ui::VisibleTexts(), ElementsAre("+12"));
  StepSeconds(1.1f);
  CollectibleHelper::UnregisterCollectible(stars);
  // The second call finds nothing registered, so the waiting flow is released once, with a single
  // F.
  CollectibleHelper::UnregisterCollectible(stars);
  EXPECT_EQ(heard, "aaaaaEF");
}

}  // namespace
}  // namespace lark
