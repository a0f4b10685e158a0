/*
 * Tests the platform's wheel from the bottom up: angle arithmetic, the rotator with its animator
 * and drag, the placer that lays out the cells, the fill rings, the choice of an animation, and
 * the state machine that plays it. The early parts run on bare nodes against angles worked out by
 * hand. The later ones share a ladder of eight stages and steer through the platform's streak and
 * its flags for a pending rise or fall, which decide what the selectors return. Time moves by
 * steps, so a check can look at an animation half way.
 */
#include "engine/scene/scene.h"
#include "features/hub/kivo_feature_hub.h"
#include "features/multiplier_platform/cell_visuals.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "features/multiplier_platform/wheel_parts.h"
#include "features/multiplier_platform/wheel_rotator.h"
#include "features/multiplier_platform/wheel_states.h"
#include "framework/levels/level_helper.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using Platform = MultiplierPlatformHelper;
using Controller = MultiplierPlatformAnimatorController;
namespace math = wheel_math;
namespace states = wheel_states;

TEST(WheelMathTest, AnglesWrapAndTakeTheShorterWay) {
  struct Case {
    Vec2 v;
    float degrees;
  };
  for (const auto& [v, degrees] : {Case{{0, 1}, 90}, Case{{0, -1}, 270}, Case{{-1, 0}, 180}, Case{{0.00001f, 0}, 0}}) {
    EXPECT_NEAR(math::Vector2ToDegrees(v), degrees, 0.001f) << v.x << "," << v.y;
  }
  EXPECT_FLOAT_EQ(math::Norm360(-30), 330);
  EXPECT_FLOAT_EQ(math::Norm360(725), 5);
  // The arguments are from and to, and the sign gives the direction: 350 to 10 is 20 forward
  // through zero, and the reverse is -20.
  EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(math::DeltaAngle(10, 350), -20);
  // The % operator would give -3 here; Mod stays within 0 to 9.
  EXPECT_EQ(math::Mod(-3, 10), 7);
}

class WheelTest : public test::FrameworkTest {
 protected:
  // The settings are fixed so that the tests can work out their angles: with ten cells, one cell
  // is 36 degrees. The rotator lives on a node under the scene root, and the caller gets a
  // reference to it.
  CircularRotator& MakeRotator(int cells) {
    Node& node = Scene::Root().AddChild("Wheel");
    auto& rotator = node.Add<CircularRotator>();
    rotator.clockwise = false;
    rotator.cellsRelativeToStart = false;
    rotator.viewCenterAngleDeg = 270;
    rotator.SetCellCount(cells);
    return rotator;
  }
};

TEST_F(WheelTest, TurnsToAStageByWholeCellsInTheAskedDirection) {
  CircularRotator& rotator = MakeRotator(10);
  CircularRotatorAnimator animator(rotator);
  rotator.SetRotation(40);
  // Declares the label now at the view centre to be 3, whatever the angle. Labels count from 1 and
  // LabelAtViewCenter from 0, hence the 2 below.
  rotator.AdoptCurrentCenterAsReference(3);
  ASSERT_EQ(rotator.LabelAtViewCenter(), 2);

  rotator.CenterOnCellLabelSmoothClockwise(4, 0.2f, Ease::Linear);
  Step(30);
  // One cell on from 40: 40 + 36.
  EXPECT_NEAR(rotator.CurrentAngle(), 76, 0.01f);
  rotator.AdoptCurrentCenterAsReference(4);

  rotator.CenterOnCellLabelSmoothCounterClockwise(2, 0.2f, Ease::Linear);
  Step(30);
  // Two cells back: 76 - 72.
  EXPECT_NEAR(rotator.CurrentAngle(), 4, 0.01f);

  rotator.SetRotation(0);
  rotator.AdoptCurrentCenterAsReference(9);
  rotator.CenterOnCellLabelSmoothClockwise(2, 0.2f, Ease::Linear);
  Step(30);
  // From 9 the asked direction leads over 10 and 1 to 2, which is three cells or 108 degrees.
  EXPECT_NEAR(rotator.CurrentAngle(), 108, 0.01f);
}

TEST_F(WheelTest, TheAnimatorClampsItsLabelsAndReportsOnlyTheMoveThatEnds) {
  CircularRotator& rotator = MakeRotator(10);
  auto& animator = rotator.GetNode().Add<CircularRotatorAnimator>(rotator);
  std::vector<int> started, completed;
  animator.onAnimationStarted.Subscribe(Owner::App(), [&](int label) { started.push_back(label); });
  animator.onAnimationCompleted.Subscribe(Owner::App(), [&](int label) { completed.push_back(label); });
  rotator.AdoptCurrentCenterAsReference(1);

  // Label 12 is clamped to 10 and label 0 to 1. The second request replaces the first, which
  // therefore reports a start but no completion; the negative duration is over within the two
  // steps.
  animator.AnimateToLabel(12, std::nullopt, std::nullopt, TransitionDirection::Clockwise);
  animator.AnimateToLabel(0, -1.0f, std::nullopt, TransitionDirection::Shortest);
  Step(2);
  EXPECT_EQ(started, (std::vector{10, 1}));
  EXPECT_EQ(completed, (std::vector{1}));

  // A snap reports its completion at once, without a step, and reports no start.
  animator.SnapToLabel(5, TransitionDirection::Clockwise);
  EXPECT_EQ(started.size(), 2u);
  EXPECT_EQ(completed, (std::vector{1, 5}));
  // A move that names no duration takes 0.35 seconds.
  EXPECT_FLOAT_EQ(animator.ResolveDuration(std::nullopt), 0.35f);
}

// The drag follows the finger against its turn, and the spring-back lasts as long as the way round against the drag.
TEST_F(WheelTest, ADragTurnsTheWheelAndItSpringsBack) {
  CircularRotator& rotator = MakeRotator(10);
  // Without smoothing, a single step brings the wheel to the finger.
  rotator.dragSmoothTime = 0;
  rotator.Press(100);
  rotator.Hold(110);
  Step();
  // The finger goes from 100 to 110 and the wheel turns 10 degrees the other way, from 0 to 350.
  EXPECT_NEAR(math::Norm360(rotator.CurrentAngle()), 350, 0.01f);
  rotator.Release();
  Step();
  EXPECT_TRUE(rotator.IsReturning());
  StepSeconds(0.2f);
  EXPECT_FALSE(rotator.IsReturning());
  EXPECT_NEAR(math::Norm360(rotator.CurrentAngle()), 0, 0.01f);

  rotator.SetRotation(30);
  rotator.Press(0);
  rotator.Hold(1);  // A drag that lowered the angle: the way back against it is 330 degrees long.
  rotator.Release();
  StepSeconds(0.5f);
  // Half a second is not enough for 330 degrees, while the 10 degrees of the first drag were back
  // within 0.2 seconds.
  EXPECT_TRUE(rotator.IsReturning());
  StepSeconds(0.5f);
  // The wheel comes to rest at 0, not at the 30 where the finger went down.
  EXPECT_NEAR(math::Norm360(rotator.CurrentAngle()), 0, 0.01f);
}

TEST_F(WheelTest, ThePlacerLaysTheAnchorTowardsTheCameraAndFitsTheLabels) {
  Node& node = Scene::Root().AddChild("Ring");
  auto& placer = node.Add<CircularCellPlacer>();
  placer.textTemplate = [](Node& label) {
    label.Add<TextRenderer>("", TextStyle{});
    label.Add<MultiplierPlatformCellText>();
  };
  placer.meshTemplate = placer.lastMeshTemplate = [](Node& separator) { separator.Add<MeshRenderer>(); };
  placer.labels = {"x1", "x2", "x3"};
  placer.Place();

  EXPECT_NEAR(placer.ComputeAimDeg(), 90, 0.001f);
  // Cell 0 is centred on the aim at 90 degrees. A cell spans 36, so the base, the edge of that
  // cell, lies 18 before it at 72.
  EXPECT_NEAR(placer.BaseAngle(), 72, 0.001f);
  ASSERT_EQ(placer.cellTexts.size(), 10u);
  // The tenth separator hangs under the last cell as LastSeparator and is not counted in this
  // list.
  EXPECT_EQ(placer.separatorRends.size(), 9u);
  EXPECT_EQ(placer.cellGo.size(), 10u);
  // Three labels on ten cells repeat, so cell 3 starts over with x1.
  EXPECT_EQ(placer.cellTexts[3]->Text().text, "x1");
  EXPECT_EQ(placer.cellTexts[4]->Text().text, "x2");
  EXPECT_NEAR(placer.cellTexts[0]->GetNode().LocalScale().x, 0.3f, 0.0001f);
  const Vec3 second = placer.cellGo[1]->Position();
  // The centre of the second cell lies one and a half cells after the base: 72 + 54 = 126,
  // measured in the plane of x and z.
  EXPECT_NEAR(math::Vector2ToDegrees({second.x, second.z}), 126, 0.01f);
  EXPECT_EQ(placer.cellGo[9]->FindChild("LastSeparator") != nullptr, true);

  // An anchor beyond the ring is clamped to the tenth cell, whose centre lies 9.5 cells after the
  // base. That gives 90 - 342 = -252, which is not wrapped into 0 to 360.
  placer.anchorLabelOneBased = 40;
  placer.Place();
  EXPECT_NEAR(placer.BaseAngle(), 90 - 36 * 9.5f, 0.001f);
}

TEST_F(WheelTest, TheFillRingsMeasureInCells) {
  // The three offsets fit 0.25 - 0.6 / cells: 0.25 - 0.06 for ten cells, 0.25 - 0.15 for four and
  // 0.25 - 0.6 for one, which is below zero.
  for (const auto& [cells, offset] : {std::pair{10, 0.19f}, {4, 0.1f}, {1, -0.35f}}) {
    EXPECT_NEAR(BaseCircularCellMaterial::CalculateStartOffset(cells), offset, 0.0001f);
  }
  Node& node = Scene::Root().AddChild("Rings");
  auto& fill = node.AddChild("Fill").Add<CircularMaterialFill>();
  auto& cover = node.AddChild("Cover").Add<CircularCoverMaterialFill>();
  // Stage 3 of 10 fills 0.3 of the ring at once, while the cover starts empty for the same
  // arguments.
  fill.Initialize(3, 10);
  cover.Initialize(3, 10);
  EXPECT_FLOAT_EQ(fill.Fill(), 0.3f);
  EXPECT_FLOAT_EQ(cover.Fill(), 0);

  fill.StartFillAnimation(4, 0.5f, Ease::Linear, {});
  StepSeconds(0.25f);
  // Half of the time for one cell more, so half a cell: 0.3 + 0.05.
  EXPECT_NEAR(fill.Fill(), 0.35f, 0.01f);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(fill.Fill(), 0.4f);

  fill.colors = {Rgb(0xff0000), Rgb(0x00ff00), Rgb(0x0000ff)};
  // Three colours share the 0.9 seconds, 0.3 each. The samples at 0.28 and 0.58 fall just before a
  // colour is reached, which the tolerance of 0.1 allows for; the one at 0.98 is past the end and
  // has to match closely.
  fill.FailColorAnimation(0.9f, Ease::Linear);
  StepSeconds(0.28f);
  EXPECT_NEAR(fill.FillColor().r, 1, 0.1f);
  StepSeconds(0.3f);
  EXPECT_NEAR(fill.FillColor().g, 1, 0.1f);
  StepSeconds(0.4f);
  EXPECT_NEAR(fill.FillColor().b, 1, 0.001f);
}

// Level 50 lies above the open level 30, so the platform is on, and the eight stages give the
// selectors a ladder of known length. The figures follow the stages up to 6 and then jump to 8 and
// 10.
class WheelChoiceTest : public test::FrameworkTest {
 protected:
  WheelChoiceTest() {
    KivoFeatureHub::Init();
    LevelHelper::SetLevelIndex(50);
    InstallConfig({{"MultiplierPlatform_IsEnabled", "true"},
                   {"MultiplierPlatform_OpenLevel", "30"},
                   {"MultiplierPlatform_RewardData",
                    R"([{"stage":1,"multiplier":1,"move":0},{"stage":2,"multiplier":2,"move":0},
                        {"stage":3,"multiplier":3,"move":1},{"stage":4,"multiplier":4,"move":0},
                        {"stage":5,"multiplier":5,"move":2},{"stage":6,"multiplier":6,"move":0},
                        {"stage":7,"multiplier":8,"move":0},{"stage":8,"multiplier":10,"move":3}])"}});
  }
};

TEST_F(WheelChoiceTest, BandsSplitTheLadder) {
  // The top stage is a band of its own. Below it, eight stages split into three and four, and
  // seven into two and four.
  const std::vector<int> eight{0, 0, 0, 1, 1, 1, 1, 2}, seven{0, 0, 1, 1, 1, 1, 2};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(StageBand(k, 8), eight[k - 1]) << k;
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(StageBand(k, 7), seven[k - 1]) << k;
  // Stages outside the ladder, on either side, fall into band 0.
  EXPECT_EQ(StageBand(0, 8), 0);
  EXPECT_EQ(StageBand(9, 8), 0);
}

// A climb from the first appearance to the top, then a fall from there.
TEST_F(WheelChoiceTest, AClimbPlaysEachBandsAnimationOnceAndAFallPlaysTheFail) {
  EXPECT_EQ(Controller::SelectAnimationStage(), wheel_stage::kAppear);
  Platform::SetAppearAnimationShown(true);
  std::vector<int> played;
  // Seven wins lead from stage 1 to stage 8.
  for (int win = 0; win < 7; ++win) {
    Platform::AddStreak(1);
    played.push_back(Controller::SelectAnimationStage());
    // Marks the rise as played before the next win asks for its own.
    Platform::SetIsIncreaseAnimationPlay(false);
  }
  // For stages 2 to 8 in order: the intro of the first band, a step within it, the entry into the
  // second band at stage 4, three steps there, and the intro of the last stage.
  EXPECT_EQ(played, (std::vector{10, 1, 2, 3, 3, 3, 4}));
  EXPECT_TRUE(Platform::GetStage1IntroAnimationShown() && Platform::GetStage3IntroAnimationShown());
  EXPECT_EQ(Controller::SelectAnimationStage(), wheel_stage::kIdleLast);

  Platform::ResetStreak();
  EXPECT_EQ(Controller::SelectIdleAnimationStage(), wheel_stage::kFail);
  EXPECT_EQ(Controller::SelectAnimationStage(), wheel_stage::kFail);
  // The fall belongs to the band it started from, and stage 8 lies in band 2, although the streak
  // itself has already been reset.
  EXPECT_EQ(Controller::SelectFailStage(), 2);

  // The colours of a climb that is still to be played stay those of the band before it.
  Platform::SetIsResetAnimationPlay(false);
  Platform::SetStreakCount(4);
  Platform::SetIsIncreaseAnimationPlay(true);
  // Stage 4 opens band 1, but while its rise is pending the wheel starts in band 0, where stage 3
  // lies. In the same way stage 8 starts from band 1 of stage 7.
  EXPECT_EQ(MultiplierPlatformTextFontHelper::SelectInitialStageInt(), 0);
  EXPECT_EQ(MultiplierPlatformTextFontHelper::SelectStageInt(), 1);
  Platform::SetStreakCount(8);
  EXPECT_EQ(MultiplierPlatformTextFontHelper::SelectInitialStageInt(), 1);
  Platform::SetIsIncreaseAnimationPlay(false);
  // With no rise pending the initial band is 0, even on the top stage.
  EXPECT_EQ(MultiplierPlatformTextFontHelper::SelectInitialStageInt(), 0);
}

TEST_F(WheelChoiceTest, CellFiguresShiftByTheCurrentMultiplier) {
  Node& node = Scene::Root().AddChild("Cell");
  node.Add<TextRenderer>("x4", TextStyle{}).box = {1, 1};
  auto& cell = node.Add<MultiplierPlatformCellText>();
  // Stage 4 of this ladder carries 4, the same figure as the cell. The 12 set below differs from
  // the current multiplier and gets another shift.
  Platform::SetStreakCount(4);
  cell.CalculateMargins();
  EXPECT_EQ(cell.Margins(), Vec4(0.05f, 0, -0.05f, 0));
  cell.SetText(12);
  cell.CalculateMargins();
  EXPECT_EQ(cell.Margins(), Vec4(-0.1f, 0, 0, 0));
  // A text with no number in it raises an error instead of passing for zero.
  cell.Text().text = "xx";
  EXPECT_THROW(cell.GetDecimalValue(), Error);
}

// Compares with a small tolerance, since a tint that comes out of an animation need not match its
// target bit for bit.
bool Near(Color a, Color b) { return glm::distance(ChannelValue(a).parts, ChannelValue(b).parts) < 0.001f; }

// The wheel's state machine on bare nodes: which states a request goes through, and which clip events fire.
class WheelStatesTest : public WheelChoiceTest {
 protected:
  WheelStatesTest() {
    Node& wheel = Scene::Root().AddChild("Wheel");
    controller = &wheel.AddChild("Controller").Add<Controller>();
    parts = BuildWheelStageParts(wheel, 0, 1);
    // The indicator and the cover are set by hand here, before the parts go to AddWheelStates,
    // which builds the states on them.
    parts.indicator = &wheel.AddChild("Indicator");
    parts.cover = &wheel.AddChild("Cover").Add<CircularCoverMaterialFill>();
    AddWheelStates(Machine(), parts);
    // Records the clip events by name as they fire, so that a test can compare their order as well
    // as their number.
    for (const char* event :
         {states::kScaleUpEvent, states::kTextLayerEvent, states::kStage1SoundEvent, states::kStage2SoundEvent,
          states::kStage3SoundEvent, states::kPumpSoundEvent, states::kProgressSoundEvent, states::kFailSoundEvent}) {
      Machine().On(event).Subscribe(controller, [this, event] { events.emplace_back(event); });
    }
    Platform::SetStage1IntroAnimationShown(false);
    Step();
  }

  Animator& Machine() const { return *controller->animator; }

  // What one request played on the stage layer, as the wheel asks for it, until the wheel rests again.
  std::vector<std::string> Play(bool initial = false) {
    // Both records start anew with each request, so an earlier one cannot satisfy a later check.
    events.clear();
    completions = 0;
    // Clears both pending flags, so that the next request does not choose the same rise or fall
    // again.
    const Action done = [this] {
      ++completions;
      Platform::SetIsIncreaseAnimationPlay(false);
      Platform::SetIsResetAnimationPlay(false);
    };
    initial ? controller->PlayIdleAnimationForInitialize({}, done) : controller->PlayAnimation({}, done);
    std::vector<std::string> seen;
    // A state is noted when it changes, for at most 180 frames. The loop leaves early once the
    // request is done and the machine is in a state whose name starts with Idle. Rest is not such
    // a state, so a request that ends there is watched for all 180 frames.
    for (int frame = 0; frame < 180; ++frame) {
      Step();
      const std::string state = Machine().StateName(0);
      if (seen.empty() || seen.back() != state) seen.push_back(state);
      if (completions > 0 && state.starts_with("Idle")) break;
    }
    return seen;
  }

  Controller* controller = nullptr;
  WheelStageParts parts;
  std::vector<std::string> events;
  int completions = 0;
};

using States = std::vector<std::string>;

TEST_F(WheelStatesTest, AClimbPlaysEachRiseIntoItsBandsRestAndAFallFromTheTopDropsTheCrown) {
  EXPECT_EQ(Play(), (States{"Appear", "IdleBeforeFirstBand"}));
  EXPECT_EQ(events, (States{"SetTextLayer", "SetTextLayer"})) << "the current figure first, then the rest";
  EXPECT_FLOAT_EQ(parts.cover->Fill(), 1);
  Platform::SetAppearAnimationShown(true);

  struct Rise {
    States states;
    const char* sound;
  };
  // Stages 2 to 8 in order, the same path that the selector test above lists by number.
  const std::vector<Rise> rises{
      {{"FirstBandIntro", "IdleBand0"}, "Stage1Sound"},  {{"ProgressBand0", "IdleBand0"}, "ProgressSound"},
      {{"EnterBand1", "IdleBand1"}, "Stage2Sound"},      {{"ProgressBand1", "IdleBand1"}, "ProgressSound"},
      {{"ProgressBand1", "IdleBand1"}, "ProgressSound"}, {{"ProgressBand1", "IdleBand1"}, "ProgressSound"},
      {{"LastIntro", "IdleLast"}, "Stage3Sound"}};
  for (std::size_t win = 0; win < rises.size(); ++win) {
    Platform::AddStreak(1);
    EXPECT_EQ(Play(), rises[win].states) << "stage " << win + 2;
    // A rise fires its sound first, then scales up the current figure, and sets the text layer
    // last.
    EXPECT_EQ(events, (States{rises[win].sound, "ScaleUpAnimationToCurrentText", "SetTextLayer"})) << win + 2;
    EXPECT_GT(completions, 0);
  }
  EXPECT_TRUE(parts.crown->IsActive());
  EXPECT_TRUE(Near(parts.lamp->tint, MultiplierPlatformTextColors().uiTextStages[2]));

  Platform::ResetStreak();
  EXPECT_EQ(Play(), (States{"FailLast", "IdleBeforeFirstBand"}));
  EXPECT_EQ(Machine().GetInt(states::kFailStage), 2);
  // A fall fires its sound and no text event. The checks after it make sure that crown, lamp and
  // scale keep nothing of the top stage's look.
  EXPECT_EQ(events, (States{"FailSound"}));
  EXPECT_FALSE(parts.crown->IsActive());
  EXPECT_TRUE(Near(parts.lamp->tint, MultiplierPlatformTextColors().uiTextNotActive));
  EXPECT_EQ(parts.wheel->LocalScale(), Vec3(1));
}

TEST_F(WheelStatesTest, AWheelBuiltWithAFallToPlayWaitsInItsColoursAndOneBuiltAtRestRestsAtOnce) {
  // A fall from the fifth of eight stages that the last visit did not play: the build waits, in the second band's
  // colour, and the wheel's turn back then plays the fall of that band.
  Platform::SetAppearAnimationShown(true);
  Platform::SetStreakCount(5);
  Platform::ResetStreak();
  ASSERT_EQ(Controller::SelectIdleAnimationStage(), wheel_stage::kFail);
  // Called directly rather than through Play, whose loop looks for an idle state: this build has
  // to hold in FallWaiting without calling back.
  controller->PlayIdleAnimationForInitialize({}, [this] { ++completions; });
  Step(10);
  EXPECT_EQ(Machine().StateName(0), "FallWaiting");
  EXPECT_TRUE(Near(parts.lamp->tint, MultiplierPlatformTextColors().uiTextStages[1]));
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Play(), (States{"FailBand1", "IdleBeforeFirstBand"}));
  // The band comes from stage 5, where the fall began, and not from the stage it led to.
  EXPECT_EQ(Machine().GetInt(states::kFailStage), 1);

  // Built on the third stage with nothing to play, it rests in the first band and says so.
  Platform::SetStage1IntroAnimationShown(true);
  Platform::SetStreakCount(3);
  // The build path goes straight to the rest of the band, with no rise before it.
  EXPECT_EQ(Play(true), (States{"IdleBand0"}));
  EXPECT_GT(completions, 0);
  EXPECT_FALSE(Machine().GetBool(states::kBreakIdle));

  // Asked to play while nothing waits, the wheel takes its rest again and says so.
  EXPECT_EQ(Play(), (States{"IdleBand0"}));
  EXPECT_GT(completions, 0);
}

// A rise onto the first stage after the wheel has appeared, as a win does for a player who fell from a higher stage
// and then won while the ladder was empty, has no animation of its own. Built and asked for it, the wheel still says
// that it is done, each time.
TEST_F(WheelStatesTest, ARequestForNothingStillEnds) {
  Platform::SetAppearAnimationShown(true);
  Platform::SetStage1IntroAnimationShown(true);
  Platform::SetBeforeFailStreakCount(3);
  Platform::SetStreakCount(1);
  Platform::SetIsIncreaseAnimationPlay(true);
  ASSERT_EQ(Controller::SelectIdleAnimationStage(), wheel_stage::kNone);
  ASSERT_EQ(Controller::SelectAnimationStage(), wheel_stage::kNone);

  // This callback counts and leaves the rise pending, so the Play below still has the same request
  // to make.
  controller->PlayIdleAnimationForInitialize({}, [this] { ++completions; });
  Step(10);
  EXPECT_EQ(completions, 1) << "the build";
  EXPECT_EQ(Machine().StateName(0), "Rest");
  EXPECT_EQ(Play(), (States{"Rest"}));
  // Play has watched Rest for its full 180 frames, so exactly 1 also rules out a repeated
  // completion.
  EXPECT_EQ(completions, 1) << "the rise";
  EXPECT_FALSE(Machine().GetBool(states::kBreakIdle)) << "a later request is not taken for this one";
}

TEST_F(WheelStatesTest, X2ShowsItsRingOverAnyStageAndTheClaimThrowsItOut) {
  Platform::SetAppearAnimationShown(true);
  Platform::SetStreakCount(4);
  Play(true);
  const Node& ring = parts.x2Ring->GetNode();
  // x2 has a layer of its own beside stage layer 0, so the two states can be checked
  // independently.
  EXPECT_EQ(Machine().StateName(states::kX2Layer), "X2Off");
  EXPECT_FALSE(ring.IsActive());

  // The interaction is announced before x2 turns on, and the ring then comes in through the
  // flourish before it settles in X2On.
  controller->SetX2Interaction();
  controller->SetX2Active(true);
  Step();
  EXPECT_EQ(Machine().StateName(states::kX2Layer), "X2Flourish");
  StepSeconds(1);
  EXPECT_EQ(Machine().StateName(states::kX2Layer), "X2On");
  EXPECT_TRUE(ring.IsActive());
  EXPECT_EQ(Machine().StateName(0), "IdleBand1") << "x2 leaves the stage alone";

  // Switching off takes a single step with no state in between, and it must leave the indicator at
  // its normal scale.
  controller->SetX2Active(false);
  Step();
  EXPECT_EQ(Machine().StateName(states::kX2Layer), "X2Off");
  EXPECT_FALSE(ring.IsActive());
  EXPECT_EQ(parts.indicator->LocalScale(), Vec3(1));
}

}  // namespace
}  // namespace lark::features
