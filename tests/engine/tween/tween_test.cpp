/*
 * Steps tweens by chosen frame lengths and checks where they put a node, which callbacks fire and
 * in what order. A Tween acts as a handle: calls on a const copy, even with the result dropped,
 * still change the running tween. The fixture moves one node along x at an even pace, and its
 * notes log a word with the node's x at that moment, so one log entry proves both the order and
 * the time of a callback.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TweenTest : public test::EngineTest {
 protected:
  float X() const { return node.LocalPosition().x; }
  Tween MoveX(Tween tween, float x, float seconds) {
    return tween.MoveLocal(node, {x, 0, 0}, seconds).Ease(Ease::Linear);
  }
  Action Note(std::string word) {
    return [this, word] { log.push_back(fmt::format("{} {:.3g}", word, X())); };
  }

  Node& node = Scene::Root().AddChild("Node");
  std::vector<std::string> log;
};

TEST(Ease, EveryEaseIsUnbrokenFromZeroToOne) {
  for (const Ease ease : EnumValues<Ease>()) {
    // Step is left out because it jumps by design; for the others, a thousandth of the time may
    // move the value by 0.05 at most.
    for (int i = 0; i < 1000 && ease != Ease::Step; ++i) {
      ASSERT_NEAR(Evaluate(ease, i / 1000.0f), Evaluate(ease, (i + 1) / 1000.0f), 0.05f)
          << EnumName(ease) << " at " << i;
    }
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutCubic, 0.25f), 0.0625f);
  // This ease overshoots its end, and peaks about a tenth above it near 0.58.
  EXPECT_NEAR(Evaluate(Ease::OutBack, 0.58f), 1.1f, 0.001f);
}

TEST(Curve, FollowsItsSlopesAndIsLevelOutside) {
  EXPECT_FLOAT_EQ(Curve::Linear(2, 6).Evaluate(0.25f), 3);
  EXPECT_FLOAT_EQ(Curve({{2, 4, 4}, {0, 0, 0}}).Evaluate(1), 1);  // t squared, its keys out of order
  EXPECT_EQ(Curve::Linear(2, 6).Evaluate(-1), 2);
  EXPECT_EQ(Curve::Linear(2, 6).Evaluate(9), 6);
  // The key at 1.2 is the highest point, so the smoothing must not swing above it; the extra
  // 0.0001 is for rounding.
  const Curve pop = Curve::Smooth({{0, 0}, {0.2f, 1.2f}, {1, 1}});
  for (float t = 0; t < 1; t += 0.01f) ASSERT_LE(pop.Evaluate(t), 1.2001f);
}

TEST_F(TweenTest, OneLongFrameFiresEveryCallbackInOrderAtItsOwnMoment) {
  MoveX(Tween(node), 10, 1)
      .Then(Note("turn"))
      .Wait(1)
      .MoveLocal(node, {-4, 0, 0}, 1)
      .Relative()
      .At(0.5f, Note("half"))
      .OnComplete(Note("done"))
      .OnEnd(Note("end"));
  Step(1, 10);
  // At counts from the start of the whole tween, though it is called last: x is 5 after 0.5
  // seconds. The relative move then ends at 10 - 4 = 6.
  EXPECT_THAT(log, ElementsAre("half 5", "turn 10", "done 6", "end 6"));
}

TEST_F(TweenTest, DelaysAreNeverInlineAndLastWholeFrames) {
  Delay(node, 0, [&] { Delay(node, 0, Note("inner")); });
  Delay(node, 1, Note("second"));
  // The outer delay of 0 may run in this step, but the one it starts must wait for a later frame.
  Step();
  EXPECT_THAT(log, IsEmpty());
  Step(58);
  EXPECT_THAT(log, ElementsAre("inner 0"));
  // The sixtieth frame completes the second, so the longer delay fires now and not a frame early.
  Step();
  EXPECT_EQ(log.size(), 2u);

  Time::SetScale(0);
  Delay(node, 0.1f, Note("scaled"));
  DelayUnscaled(node, 0.1f, Note("unscaled"));
  StepSeconds(1);
  EXPECT_THAT(log, ElementsAre("inner 0", "second 0", "unscaled 0"));
}

TEST_F(TweenTest, LoopsRestartOrComeBack) {
  const Tween loop = MoveX(MoveX(Tween(node), 4, 1).Then(), 8, 1).Then(Note("lap")).StartAfter(1).Loop();
  // The wait of 1 counts once, leaving 4.5 seconds: two laps of 2, then 0.5 into the third,
  // halfway from 0 to 4.
  loop.Advance(5.5f);
  EXPECT_FLOAT_EQ(X(), 2);
  // Completing a loop finishes the current lap, which gives the third note, and does not start
  // another.
  loop.Complete();
  EXPECT_THAT(log, ElementsAre("lap 8", "lap 8", "lap 8"));

  const Tween yoyo = MoveX(MoveX(Tween(node), 4, 1).Then(), 0, 1).Yoyo(2).Speed(2);
  // At double speed this is 3.5 seconds of its own time, so 1.5 into the 2 second way back,
  // halfway between 4 and 8.
  yoyo.Advance(1.75f);
  EXPECT_FLOAT_EQ(X(), 6);
  yoyo.Advance(1);
  EXPECT_EQ(X(), 8);
  EXPECT_FALSE(yoyo.IsActive());

  Tween(node).Loop();  // of no length
  Step();
}

TEST_F(TweenTest, NestsAndEasesAsAWhole) {
  const Tween inner = MoveX(Tween(node), 8, 2).Speed(2).OnComplete(Note("inner"));
  const Tween outer = Tween(node).Wait(1).Add(inner).Wait(2).EaseWhole(Ease::InQuad);
  // The inner tween takes 1 second at double speed, so the whole is 1 + 1 + 2.
  EXPECT_EQ(outer.Duration(), 4);
  Step(1, 2.4f);
  // 2.4 of 4 is 0.6, eased to 0.36, or 1.44 seconds. The inner tween is then 0.44 of its way, and
  // 8 * 0.44 = 3.52.
  EXPECT_NEAR(X(), 3.52f, 1e-4f);
  Step(1, 2);
  EXPECT_THAT(log, ElementsAre("inner 8"));
}

TEST_F(TweenTest, CanBeKilledOrCompletedFromItsOwnCallback) {
  const Tween killed = MoveX(Tween(node), 10, 1).OnComplete(Note("done")).OnEnd(Note("end"));
  killed.At(0.5f, [killed] { killed.Kill(); }).At(0.6f, Note("late"));
  Step(1, 2);
  const Tween hurried = MoveX(Tween(node), 0, 1).OnComplete(Note("done"));
  hurried.At(0.1f, [hurried] { hurried.Complete(); }).At(0.6f, Note("passed"));
  Step(2, 0.2f);
  // Killing leaves x at 5 and runs only the end note. Completing still fires the callbacks it
  // skips over, with x as it would be at their moment: 5 * (1 - 0.6) = 2.
  EXPECT_THAT(log, ElementsAre("end 5", "passed 2", "done 0"));
}

TEST_F(TweenTest, IsFoundByIdOrTargetAndOnlyLastingOnesSurviveKillAll) {
  const Tween named = Delay(Owner::App(), 1, {}).Id("7");
  const Tween moving = MoveX(Tween(Owner::App()), 1, 1);
  const Tween other = Delay(Owner::App(), 1, {});
  const Tween lasting = Delay(Owner::App(), 1, {}).Lasting();
  Tweens::KillById("7");
  // Finds the moving tween through the node it drives, since its owner is the app.
  Tweens::Kill(node);
  EXPECT_FALSE(named.IsActive() || moving.IsActive());
  EXPECT_TRUE(other.IsActive());
  Tweens::KillAll();
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(lasting.IsActive());
}

TEST_F(TweenTest, KillWithinEndsWhatANodeOrAnythingBelowItOwnsOrDrivesInTheirOrder) {
  Node& copy = node.AddChild("Copy");
  Node& mesh = copy.AddChild("Mesh");
  const Component& part = mesh.Add<Component>();
  Node& outside = Scene::Root().AddChild("Outside");
  const auto noting = [this](Tween tween, std::string word) {
    return tween.OnEnd([this, word] { log.push_back(word); });
  };
  const Tween ofTheParent = Tween(node).MoveLocal(node, {1, 0, 0}, 1);
  const Tween ofAnother = Tween(outside).MoveLocal(outside, {1, 0, 0}, 1);
  // Only driven from outside.
  noting(Tween(outside).MoveLocal(mesh, {1, 0, 0}, 1), "mesh");
  Tweens::KillWithin(copy);
  EXPECT_THAT(log, ElementsAre("mesh"));

  noting(Delay(part, 1, {}), "part");
  noting(Tween(outside).MoveLocal(mesh, {1, 0, 0}, 1), "mesh");
  noting(Tween(copy).MoveLocal(outside, {1, 0, 0}, 1), "copy");
  Tweens::KillWithin(copy);
  // The first mesh is from the kill above. The other three end newest first, whether the link to
  // the copy is their owner or what they drive.
  EXPECT_THAT(log, ElementsAre("mesh", "copy", "mesh", "part"));
  EXPECT_TRUE(ofTheParent.IsActive() && ofAnother.IsActive());
}

TEST_F(TweenTest, EndsSilentlyWithItsOwnerButOutlivesATargetOrAnError) {
  Node& doomed = node.AddChild("Doomed");
  Delay(doomed, 0.5f, Note("owned")).OnEnd(Note("end"));
  // A tween goes on while the node that owns it is inactive.
  node.SetActive(false);
  MoveX(Tween(node), 3, 1).Scale(doomed, 2, 1).Value(0, 1, 1, [](float) { Fail("broken"); }).OnComplete(Note("done"));
  doomed.Destroy();
  StepSeconds(1);
  // The delay leaves no note, not even its end, as its owner is gone. The other tween loses one
  // target and has one track that throws, yet still finishes its move.
  EXPECT_THAT(log, ElementsAre("done 3"));
  // The throwing track reports once, not once a frame for the whole second.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(TweenTest, OverlappingPunchesAndShakesEndWhereTheyBegan) {
  for (int i = 0; i < 5; ++i) {
    // Each round starts 5 frames after the last while a punch lasts 24, so all five overlap. One
    // that took the displaced scale as its rest would end away from 1.
    Tween(node).PunchScale(node, 0.5f, 0.4f).Shake(Channel::LocalPosition(node), 3, 0.4f, {.fadeOut = false});
    Step(5);
    EXPECT_GT(node.LocalScale().x, 1.3f);
    EXPECT_NE(node.LocalPosition(), Vec3(0));
  }
  StepSeconds(1);
  EXPECT_EQ(node.LocalScale(), Vec3(1));
  EXPECT_EQ(node.LocalPosition(), Vec3(0));
}

TEST_F(TweenTest, TurnsTheShortWayAndTravelsPathsEvenly) {
  node.SetLocalEuler({0, 350, 0});
  Tween(node)
      .Rotate(node, FromYaw(30), 1)
      .Ease(Ease::Linear)
      .MoveAlong(node, {{2, 0, 0}, {2, 0, 6}}, 1)
      .Ease(Ease::Linear);
  Step(1, 0.5f);
  // From 350 to 30 the short way is 40 degrees, so halfway is 370, which reads as 10; the long way
  // would give 190.
  EXPECT_NEAR(node.Euler().y, 10, 0.01f);
  // The path begins where the node is, so it is 2 + 6 = 8 long, and half of that is 2 along x and
  // 2 along z.
  EXPECT_EQ(node.Position(), Vec3(2, 0, 2));

  const Path arch({{0, 0, 0}, {4, 4, 0}, {8, 0, 0}}, PathShape::CatmullRom);
  EXPECT_NEAR(glm::distance(arch.At(0.5f), Vec3(4, 4, 0)), 0, 1e-3f);
  EXPECT_GT(arch.At(0.4f).y, arch.At(0.4f).x);  // bulges past the straight line
}

TEST_F(TweenTest, DrivesUiTypesAndCanBeAwaited) {
  Image& image = node.AddChild("Image").Add<Image>();
  const Ref<RectTransform> rect = image.GetNode().GetOrAdd<RectTransform>();
  Routines::Start(node, [&]() -> Task {
    co_await Tween(node)
        .Fade(&image, 0.5f, 1)
        .From(0)
        .Fill(image, 0.25f, 1)
        .Slide(rect, {3, 4}, 1)
        .Scale(rect, {2, 3}, 1);
    log.emplace_back("resumed");
  });
  // The routine runs up to its await at once, and From sets the starting value without waiting for
  // a frame.
  EXPECT_EQ(image.Alpha(), 0);
  Step(60);
  EXPECT_THAT(log, IsEmpty());
  // The routine resumes one frame after the sixty that make up the tween's second.
  Step();
  EXPECT_THAT(log, ElementsAre("resumed"));
  EXPECT_EQ(image.Alpha(), 0.5f);
  EXPECT_EQ(image.FillAmount(), 0.25f);
  EXPECT_EQ(rect->AnchoredPosition(), Vec2(3, 4));
  // A scale given as two numbers leaves z at 1.
  EXPECT_EQ(image.GetNode().LocalScale(), Vec3(2, 3, 1));
}

}  // namespace
}  // namespace lark
