/*
 * Pins down the order in which scenes and nodes run their hooks, and how activity, parents, poses
 * and rest act on them. Where order matters, components write to a trace while the test steps
 * whole frames, and the trace is compared with the expected one. Probe notes the hooks it gets;
 * Sleeper notes an update and then rests until it is woken. Both hold the trace by reference, so
 * it must outlive their last note.
 */
#include "engine/scene/scene.h"

#include <gmock/gmock.h>

#include <map>

#include "support/engine_test.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using Trace = std::vector<std::string>;

class Probe : public Component {
 public:
  explicit Probe(Trace& trace, Action onEnable = {}) : _trace(trace), _onEnable(std::move(onEnable)) {}

 private:
  void Note(std::string_view hook) { _trace.push_back(fmt::format("{} {}", GetNode().name, hook)); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override {
    // Noted before the action runs, so the trace has the enabling even when the action throws or
    // switches the node off.
    Note("enable");
    Call(_onEnable);
  }
  void OnStart() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  Trace& _trace;
  Action _onEnable;
};

class SceneTest : public EngineTest {
 protected:
  Trace trace;
};

// Notes each update, then rests for good; `then` runs after the note.
class Sleeper : public Component {
 public:
  explicit Sleeper(Trace& trace) : _trace(trace) {}

  Action then;

 private:
  void Update() override {
    _trace.push_back(GetNode().name);
    Rest();
    Call(then);
  }

  Trace& _trace;
};

TEST_F(SceneTest, ALoadRunsInItsFixedOrderOnALaterFrame) {
  // The name is captured by value because the builder runs later, at the load, when the loop
  // variable is gone.
  for (const char* name : {"a", "b"})
    Scene::Define(name, [&, name](Node& root) { root.AddChild(name).Add<Probe>(trace); });
  Scene::Load("a");
  Step();
  const Ref<Node> kept = Scene::Root().AddChild("kept");
  Scene::KeepAcrossLoads(*kept);
  Scene::OnUnloaded().Subscribe(Owner::App(), [&](const std::string&) { trace.push_back("unloaded"); });
  Scene::OnLoaded().Subscribe(Owner::App(), [&](const std::string&) { trace.push_back("loaded"); });
  // Drops what the first scene noted, so that only the change from a to b is compared.
  trace.clear();

  Scene::Load("b");
  EXPECT_TRUE(trace.empty());
  Step();
  EXPECT_THAT(trace, ElementsAre("a disable", "a destroy", "unloaded", "b create", "b enable", "loaded", "b start",
                                 "b update"));
  EXPECT_TRUE(kept);
}

TEST_F(SceneTest, AHookMayDeactivateItsOwnNodeOrThrow) {
  Scene::Root().AddChild("shy", [&](Node& node) { node.Add<Probe>(trace, [&node] { node.SetActive(false); }); });
  Scene::Root().AddChild("bad").Add<Probe>(trace, [] { Fail("broken"); });
  Step();
  // Shy switches itself off while being enabled, so it gets its disable at once and neither start
  // nor update. Bad throws at the same point, yet still starts and updates, and its error is kept
  // for TakeErrors.
  EXPECT_THAT(trace, ElementsAre("shy create", "shy enable", "shy disable", "bad create", "bad enable", "bad start",
                                 "bad update"));
  EXPECT_THAT(TakeErrors(), ElementsAre("broken"));
}

TEST_F(SceneTest, RoutinesStopOnDeactivationAndDestructionWaitsForTheFrameEnd) {
  const Ref<Node> parent = Scene::Root().AddChild("parent");
  const Ref<Probe> probe = parent->AddChild("child").Add<Probe>(trace);
  const Routine routine = probe->Start([]() -> Task { co_await Wait(10); });
  const Routine nodes = Routines::Start(probe->GetNode(), []() -> Task { co_await Wait(10); });
  const Routine untouched = Routines::Start(Scene::Root(), []() -> Task { co_await Wait(10); });
  parent->SetActive(false);
  // Switching back on must not revive the stopped routines.
  parent->SetActive(true);
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_FALSE(nodes.IsRunning());
  EXPECT_TRUE(untouched.IsRunning());

  // Child and parent are both destroyed in one frame, so the child is doomed twice over, yet its
  // destroy hook must run once.
  probe->GetNode().Destroy();
  parent->Destroy();
  EXPECT_TRUE(probe);
  Step();
  EXPECT_FALSE(probe);
  EXPECT_FALSE(parent);
  EXPECT_EQ(std::ranges::count(trace, "child destroy"), 1);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPose) {
  Node& turned =
      Scene::Root().AddChild("turned").SetLocalPosition({10, 0, 0}).SetLocalEuler({0, 90, 0}).SetLocalScale(2);
  Node& node = Scene::Root().AddChild("node").SetLocalPosition({14, 0, 0});
  node.SetParent(turned);
  // The node lies 4 along x from its new parent. Halved by the scale of 2 and turned back by 90
  // degrees, that is (0, 0, 2), and the yaw of -90 reads as 270.
  EXPECT_NEAR(glm::distance(node.LocalPosition(), Vec3(0, 0, 2)), 0, 1e-5);
  EXPECT_EQ(node.LocalEuler(), Vec3(0, 270, 0));
  node.SetParent(Scene::Root(), Keep::LocalPose);
  EXPECT_NEAR(glm::distance(node.Position(), Vec3(0, 0, 2)), 0, 1e-5);
}

// The world pose is kept between reads, so a read after any change above the node must see that change.
TEST_F(SceneTest, TheWorldRotationAndScaleFollowEveryChangeAbove) {
  Node& top = Scene::Root().AddChild("top").SetLocalEuler({0, 30, 0}).SetLocalScale(2);
  Node& middle = top.AddChild("middle").SetLocalEuler({10, 0, 0}).SetLocalScale({1, 3, 1});
  Node& node = middle.AddChild("node").SetLocalEuler({0, 0, 20});
  // From the local poses alone, as the world pose is defined.
  const auto expectPose = [&](const std::vector<const Node*>& chain) {
    Quat rotation(1, 0, 0, 0);
    Vec3 scale(1);
    for (const Node* link : chain) rotation = rotation * link->LocalRotation(), scale = scale * link->LocalScale();
    EXPECT_EQ(node.Rotation(), rotation);
    EXPECT_EQ(node.WorldScale(), scale);
  };
  // Scales multiply by component: 2 * (1, 3, 1) * 1 gives (2, 6, 2), and once the top is at 0.5
  // the result is (0.5, 1.5, 0.5).
  expectPose({&top, &middle, &node});
  top.SetLocalEuler({0, 75, 0}).SetLocalScale(0.5f);
  expectPose({&top, &middle, &node});
  middle.SetLocalScale(1);
  expectPose({&top, &middle, &node});
  node.SetParent(top, Keep::LocalPose);
  expectPose({&top, &node});
}

// Whatever wakes one that rests for good, it updates in its place among those that woke before and after it: within
// the frame's pass when it comes after the one that woke it, in the next frame when it comes before.
TEST_F(SceneTest, OneThatRestsForGoodWakesInItsPlace) {
  const std::pair<std::string, std::function<void(Sleeper* [4])>> cases[] = {
      {"woken from outside in another order",
       [](Sleeper* s[4]) {
         s[3]->Wake();
         s[0]->Wake();
         s[2]->Wake();
       }},
      {"woken by an update, before and after it",
       [](Sleeper* s[4]) {
         // The captured s points to the caller's array, which lives through both steps. C updates
         // first, D follows in the same frame, and A and B, which come before C, wait for the
         // next.
         s[2]->then = [s] { s[0]->Wake(), s[3]->Wake(), s[1]->Wake(); };
         s[2]->Wake();
       }},
      {"switched off and on in one frame",
       [](Sleeper* s[4]) {
         s[1]->SetEnabled(false);
         s[1]->SetEnabled(true);
         s[3]->Wake();
         s[1]->Wake();
       }},
      {"switched on again a frame later",
       [](Sleeper* s[4]) {
         // A whole frame switched off costs B its place: it comes back behind D, whereas off and
         // on within one frame keeps it ahead.
         s[1]->SetEnabled(false);
         Step();
         s[1]->SetEnabled(true);
         s[3]->Wake();
         s[1]->Wake();
       }},
  };
  const std::map<std::string, Trace> expected = {
      {"woken from outside in another order", {"A", "C", "D"}},
      {"woken by an update, before and after it", {"C", "D", "A", "B"}},
      {"switched off and on in one frame", {"B", "D"}},
      {"switched on again a frame later", {"D", "B"}},
  };
  for (const auto& [name, wake] : cases) {
    Trace heard;
    Node& board = Scene::Root().AddChild(name);
    Sleeper* sleepers[4];
    for (int i = 0; i < 4; ++i) sleepers[i] = &board.AddChild(std::string(1, char('A' + i))).Add<Sleeper>(heard);
    Step(3);
    // Three frames gave one update each, so all four are at rest before the case wakes them.
    ASSERT_THAT(heard, ElementsAre("A", "B", "C", "D")) << name;
    heard.clear();
    wake(sleepers);
    Step(2);
    EXPECT_EQ(heard, expected.at(name)) << name;
    board.Destroy();
    // Destruction waits for the frame's end, so this step removes the sleepers before the trace
    // they refer to goes out of scope.
    Step();
  }
}

}  // namespace
}  // namespace lark::test
