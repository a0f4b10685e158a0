/*
 * Checks how animation states advance, change and fire events by stepping frames and reading a
 * part's pose. The fixture's standard clip moves the part from 0 to 10 in one second, so its x
 * position is ten times the clip's time. Actions write a word and the current x to a log, which
 * shows both the order of the events and the pose that each one saw.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace lark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AnimatorTest : public test::EngineTest {
 protected:
  float X() const { return part.LocalPosition().x; }
  Clip& Slide(Clip& clip) { return clip.Move(part, {{0, 0}, {1, {10, 0, 0}, Ease::Linear}}); }
  Action Note(std::string word) {
    // The word is captured by copy, as the action runs long after Note returns; x is read when it
    // runs.
    return [this, word] { log.push_back(fmt::format("{} {:.3g}", word, X())); };
  }

  Node& node = Scene::Root().AddChild("Node");
  Node& part = node.AddChild("Part");
  Animator& animator = node.Add<Animator>();
  std::vector<std::string> log;
};

TEST_F(AnimatorTest, OneLongFrameFiresEveryEventThroughStatesAndLoops) {
  // The events are added out of time order on purpose: they must fire by time.
  Slide(animator.Add("Fire"))
      .At(0.8f, "Missile")
      .At(0, Note("start"))
      .At(0.2f, "Missile")
      .OnExit(Note("exit"))
      .Then("Idle");
  animator.Add("Idle").Lasts(0.5f).Loop().At(0.25f, Note("tick")).OnEnter(Note("idle"));
  animator.On("Missile").Subscribe(node, Note("missile"));
  animator.Play("Fire").OnEnd(node, Note("end"));
  // Play does not fire the event at time 0 itself; the first step does.
  EXPECT_THAT(log, IsEmpty());
  // One frame of 2.1 seconds spends 1 in Fire and 1.1 in Idle. Idle loops every 0.5, so its tick
  // at 0.25 fires twice, at 0.25 and 0.75, and 0.1 of the third round is left: 0.1 / 0.5 = 0.2.
  Step(1, 2.1f);
  EXPECT_THAT(log, ElementsAre("start 0", "missile 2", "missile 8", "end 10", "exit 0", "idle 0", "tick 0", "tick 0"));
  EXPECT_NEAR(animator.NormalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, StartsPartWayAndAReplacedClipSaysNoMore) {
  // Starting at 0.5 skips "early", and the switch to Rest at 0.6 silences both "late" and the end
  // action.
  Slide(animator.Add("Run")).At(0.1f, Note("early")).At(0.6f, [&] { animator.Play("Rest"); }).At(0.7f, Note("late"));
  animator.Add("Rest");
  Routines::Start(node, [&]() -> Task {
    const Playback playback = animator.Play("Run", 0.5f);
    playback.OnEnd(node, Note("end"));
    co_await playback;
    log.emplace_back("released");
  });
  // No frame has passed yet: the coroutine runs up to its co_await at once, and Play poses the
  // part straight away.
  EXPECT_EQ(X(), 5);
  Step(2, 1);
  // A replaced clip does not count as ended, yet whoever awaits it is released and does not hang.
  EXPECT_THAT(log, ElementsAre("released"));
  EXPECT_THROW(animator.Play("Missing"), Error);
}

TEST_F(AnimatorTest, ParametersChooseStates) {
  animator.AddDefault("Down").When({{"IsBlock"}, {"Stage", 2}}, "Up");
  // This way out is taken at the clip's end. After IsBlock turns false, Up is still there 0.5
  // seconds later and gone after another 0.5, when its one second is over.
  animator.Add("Up").Lasts(1).ThenIf({{"IsBlock", false}}, "Down");
  animator.Add("Hit").Lasts(0.1f).Then("Down");
  animator.FromAny({{"Crash"}}, "Hit");
  const auto stateAfter = [&](float seconds) {
    StepSeconds(seconds);
    return animator.StateName();
  };
  animator.SetBool("IsBlock", true);
  EXPECT_EQ(stateAfter(0.1f), "Down");
  animator.SetInt("Stage", 2);
  EXPECT_EQ(stateAfter(0.1f), "Up");
  animator.SetBool("IsBlock", false);
  EXPECT_EQ(stateAfter(0.5f), "Up");
  EXPECT_EQ(stateAfter(0.5f), "Down");
  animator.SetTrigger("Crash");
  EXPECT_EQ(stateAfter(0.05f), "Hit");
  EXPECT_EQ(stateAfter(0.2f), "Down");
}

TEST_F(AnimatorTest, AFloatDrivesOneLayerWhileTheClockDrivesAnother) {
  // Amount stands in for the clock here: 0.3 gives x = 3 however much time passes, while layer 1
  // runs its scale to the end.
  Slide(animator.AddDefault("Charge")).TimeFrom("Amount").At(0.5f, Note("half"));
  animator.AddDefault("Grow").Layer(1).Scale(part, {{0, 1}, {1, 2}});
  animator.SetFloat("Amount", 0.3f);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_EQ(part.LocalScale().x, 2);
  // The jump from 0.3 to 1 crosses 0.5, so the event fires with the pose of that point, x = 5. The
  // second frame crosses nothing and adds no entry.
  animator.SetFloat("Amount", 1);
  Step(2);
  EXPECT_THAT(log, ElementsAre("half 5"));
}

TEST_F(AnimatorTest, CrossFadesBackToRestWhereAClipPlayerLeavesItsMark) {
  part.SetLocalPosition({2, 0, 0});
  // Relative adds the clip to the rest position: 2 + 10 = 12 at its end. Idle moves nothing, so
  // the fade leads back to rest and stands at (12 + 2) / 2 = 7 half way.
  Slide(animator.Add("Out")).Relative();
  animator.Add("Idle");
  animator.Play("Out", 1);
  EXPECT_EQ(X(), 12);
  animator.CrossFade("Idle", 1);
  StepSeconds(0.5f);
  EXPECT_NEAR(X(), 7, 1e-3f);
  StepSeconds(0.6f);
  EXPECT_EQ(X(), 2);

  auto& player = node.Add<ClipPlayer>();
  Slide(player.Add("Out"));
  player.Add("Idle");
  player.Play();
  StepSeconds(1);
  EXPECT_FALSE(player.IsPlaying());
  player.Play("Idle");
  // Unlike the animator, the clip player does not restore the rest position: x stays where the
  // finished clip left it.
  EXPECT_EQ(X(), 10);
}

// Between its keys a step keeps its pose, which the animator holds without working it out again: it still wins over
// whatever else moved the part, hears of events and transitions added meanwhile, and lets go exactly at the key.
TEST_F(AnimatorTest, APoseThatHoldsIsKeptUntilItsKey) {
  Clip& idle = animator.Add("Idle").Move(part, {{0, 0},
                                                {0.5f, {4, 0, 0}, Ease::Step},
                                                {0.75f, {4, 0, 0}, Ease::Step},
                                                {1.25f, {8, 0, 0}, Ease::Linear},
                                                {1.5f, 0, Ease::Step}});
  idle.Loop();
  animator.Play("Idle");
  Step(10);
  part.SetLocalPosition({99, 0, 0});
  Step();
  EXPECT_EQ(X(), 0);
  idle.At(0.4f, Note("event"));
  Step(18);  // 29 frames: just short of the key
  EXPECT_EQ(X(), 0);
  EXPECT_THAT(log, ElementsAre("event 0"));
  Step(2);
  EXPECT_EQ(X(), 4);
  Step(29);  // 60 frames: half way from the third key to the fourth
  EXPECT_NEAR(X(), 6, 1e-4f);
  Step(35);  // 95 frames: round again
  EXPECT_EQ(X(), 0);
  // This makes 118 frames, about 0.47 seconds into the second round, so the event at 0.4 has fired
  // again.
  Step(23);
  EXPECT_THAT(log, ElementsAre("event 0", "event 0"));
  animator.Add("Away");
  idle.When({{"Leave"}}, "Away");
  animator.SetTrigger("Leave");
  Step();
  EXPECT_EQ(animator.StateName(), "Away");
}

// A state that has found no way out need not look again until something that its ways out read has changed.
TEST_F(AnimatorTest, AStateWithNoWayOutLooksAgainWhenItsRulesChange) {
  const std::pair<std::string, std::function<void(Animator&, Clip&, Clip&)>> cases[] = {
      {"a transition added", [](Animator&, Clip& rest, Clip&) { rest.When({}, "Out"); }},
      {"one from any state", [](Animator& animator, Clip&, Clip&) { animator.FromAny({}, "Out"); }},
      {"a trigger taken back", [](Animator& animator, Clip&, Clip&) { animator.ResetTrigger("Hold"); }},
      {"a state moved to this layer", [](Animator&, Clip&, Clip& out) { out.Layer(0); }},
  };
  for (const auto& [name, open] : cases) {
    Node& holder = Scene::Root().AddChild(name);
    Animator& each = holder.Add<Animator>();
    // The step key lies ten seconds off, so the pose holds for the whole test and gives the
    // animator no reason of its own to look again.
    Clip& rest = each.AddDefault("Rest").Move(holder, {{0, 0}, {10, {1, 0, 0}, Ease::Step}});
    // Needs Hold to be unset. The trigger set below therefore blocks the way out until a case
    // opens one.
    rest.When({{"Hold", 0}}, "Out");
    // In the last case Out starts on layer 1, so the transition to it does not move layer 0 until
    // the clip changes layer.
    Clip& out = each.Add("Out").Layer(name == "a state moved to this layer" ? 1 : 0);
    if (name == "a state moved to this layer") each.FromAny({}, "Out");
    each.SetTrigger("Hold");
    Step(5);
    ASSERT_EQ(each.StateName(), "Rest") << name;
    open(each, rest, out);
    Step();
    EXPECT_EQ(each.StateName(), "Out") << name;
  }
}

// A trigger that one layer's transition uses up is a change to what the other layers' ways out read, even though the
// layer that looked first found none while the trigger stood.
TEST_F(AnimatorTest, ATriggerUsedUpByOneLayerOpensAnotherLayersWayOut) {
  // The two layers want opposite things of Go: layer 0 leaves when it is unset, layer 1 when it is
  // set. Layer 1 uses it up, and that opens layer 0's way out within the next frames.
  animator.AddDefault("Rest").Move(part, {{0, 0}, {10, {1, 0, 0}, Ease::Step}}).When({{"Go", 0}}, "Out");
  animator.Add("Out");
  animator.AddDefault("Wait").Layer(1).Scale(part, {{0, 1}, {10, 2, Ease::Step}}).When({{"Go"}}, "Went");
  animator.Add("Went").Layer(1);
  animator.SetTrigger("Go");
  Step();
  EXPECT_EQ(animator.StateName(1), "Went");
  Step(3);
  EXPECT_EQ(animator.StateName(0), "Out");
}

TEST_F(AnimatorTest, DisablingPausesAndDeactivatingStartsAfresh) {
  animator.AddDefault("Idle");
  Slide(animator.Add("Out")).At(0.6f, [&] { node.SetActive(false); }).At(0.7f, Note("late"));
  animator.Play("Out", 0.5f);
  animator.SetEnabled(false);
  // A whole second passes while disabled, yet x stays at 5, the pose for 0.5.
  StepSeconds(1);
  animator.SetEnabled(true);
  EXPECT_EQ(X(), 5);
  // This one-second frame covers both events, but the first deactivates the node, so "late" must
  // not follow. Once active again, the animator is back in its default state with the part at
  // rest.
  Step(1, 1);
  node.SetActive(true);
  EXPECT_EQ(animator.StateName(), "Idle");
  EXPECT_EQ(X(), 0);
  EXPECT_THAT(log, IsEmpty());
}

}  // namespace
}  // namespace lark
