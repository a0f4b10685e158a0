/*
 * Plays whole scene changes through SceneHandler and checks what is visible at each stage: raised
 * events, load parameters, the scene reported against the one really loaded, and objects that die
 * or survive. LoadScene only requests a change; the frames advanced by Step carry it out once no
 * blocker or transition holds it back. The handler's state is static, so a test's steps depend on
 * their order.
 */
#include "framework/scenes/scene_handler.h"

#include "engine/core/enum_names.h"
#include "framework/scenes/general_coroutine_runner.h"
#include "framework/scenes/scene_transition.h"
#include "framework/scenes/singleton.h"
#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using SceneHandlerTest = test::FrameworkTest;
using SceneLoadParametersKeys::LevelIndex;

TEST_F(SceneHandlerTest, ALoadRaisesItsEventsInOrderAndSwapsParametersBetweenThem) {
  std::vector<std::string> log;
  const auto note = [&](const char* what) {
    return [&log, what](SceneType scene) {
      log.push_back(
          fmt::format("{} {} {}", what, EnumName(scene), SceneHandler::GetSceneLoadParameter(LevelIndex, -1)));
    };
  };
  SceneHandler::OnSceneUnload().Subscribe(Owner::App(), note("unload"));
  // Subscribed ahead of the "before" note on purpose: its error must be logged without stopping
  // that later subscriber. The 8 is written after the swap, so the log still reads 7 and 8 waits
  // for the next scene.
  SceneHandler::BeforeSceneLoad().Subscribe(Owner::App(), [](SceneType) {
    SceneHandler::SetSceneLoadParameter(LevelIndex, 8);
    Fail("a faulty subscriber");
  });
  SceneHandler::BeforeSceneLoad().Subscribe(Owner::App(), note("before"));
  SceneHandler::OnSceneLoad().Subscribe(Owner::App(), note("load"));
  EXPECT_TRUE(TakeEvent("scene_load").is_null());

  SceneHandler::SetSceneLoadParameter(LevelIndex, 7);
  Load(SceneType::Menu);
  EXPECT_THAT(log, ElementsAre("unload Initial -1", "before Menu 7", "load Menu 7"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a faulty subscriber")));
  EXPECT_EQ(SceneHandler::GetSceneLoadParameterNextScene(LevelIndex), 8);
  EXPECT_EQ(TakeEvent("scene_load")["parameters"]["prev_scene"], "Initial");
}

TEST_F(SceneHandlerTest, AHoldKeepsTheOldSceneAndASecondLoadIsRefused) {
  SceneHandler::IncreaseSceneLoadBlockerCount();
  SceneHandler::LoadScene(SceneType::Menu, "Test");
  SceneHandler::LoadScene(SceneType::Game, "Test");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("already in progress")));
  Step(5);
  EXPECT_EQ(Scene::Name(), "Initial");
  // The handler already names the target while the engine still runs the old scene.
  EXPECT_EQ(SceneHandler::GetCurrentScene(), SceneType::Menu);

  SceneHandler::DecreaseSceneLoadBlockerCount();
  Step(2);
  EXPECT_EQ(Scene::Name(), "Menu");
  EXPECT_FALSE(SceneHandler::IsSceneLoadInProgress());
}

struct Curtain : SceneTransition {
  void PlayAppear() override { isDown = true; }
  void PlayDisappear() override { isDown = false; }
  using SceneTransition::OnAppearExit;
  bool isDown = false;
};

TEST_F(SceneHandlerTest, TheTransitionCoversChangesAfterTheFirstSceneAndStartsOneLoad) {
  Scene::DefineTemplate("SceneTransition", [](Node& node) { node.Add<Curtain>(); });
  Load(SceneType::Menu);
  Curtain& curtain = *Scene::FindActive<Curtain>();

  SceneHandler::LoadScene(SceneType::Game, "Test");
  Step(5);
  EXPECT_TRUE(curtain.isDown);
  EXPECT_EQ(Scene::Name(), "Menu");
  // The load waits for this call, however many frames pass with the curtain down.
  curtain.OnAppearExit();
  Step();
  EXPECT_EQ(Scene::Name(), "Game");
  EXPECT_FALSE(curtain.isDown);
  // A repeated exit with no change under way must not request another load.
  curtain.OnAppearExit();
  EXPECT_FALSE(Scene::IsLoadPending());
}

struct PerScene : SceneSingleton<PerScene> {};
struct PerRun : PersistentSingleton<PerRun> {};

TEST_F(SceneHandlerTest, SingletonsAndRoutinesLastForTheirSceneOrForTheRun) {
  const Ref<PerScene> perScene = PerScene::Instance();
  const Ref<PerRun> perRun = PerRun::Instance();
  const Routine routine = GeneralCoroutineRunner::Run([]() -> Task { co_await Wait(9); }());
  EXPECT_EQ(perRun->GetNode().name, "PerRun");

  Load(SceneType::Menu);
  // A second persistent instance dooms its own node, and the first stays the instance.
  EXPECT_TRUE(Scene::Root().AddChild("Second").Add<PerRun>().GetNode().IsDoomed());
  EXPECT_EQ(perRun, PerRun::Instance());
  // The reference empties with its scene; the next line gets a new instance.
  EXPECT_FALSE(perScene);
  EXPECT_TRUE(PerScene::Instance());
  EXPECT_TRUE(GeneralCoroutineRunner::TryStop(routine));
  EXPECT_FALSE(GeneralCoroutineRunner::TryStop({}));

  Application::SignalQuit();
  // After the quit signal no instance is handed out.
  EXPECT_FALSE(PerRun::Instance());
}

}  // namespace
}  // namespace lark
