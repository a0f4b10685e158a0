/*
 * Launches the app under varied content, preferences, configuration and server answers, and checks
 * which scene it lands in and which events and errors it reports. The fixture supplies a working
 * level order before any launch, so a test that needs another one overwrites it before calling
 * Launch. After Settle a test compares the state with what the launch logged; events and errors
 * are taken out as they are read, so a later check sees just what came after.
 */
#include <gmock/gmock.h>

#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "features/multiplier_platform/reward_data.h"
#include "framework/config/remote_config_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/startup/initializer.h"
#include "framework/startup/loading_scene_controller.h"
#include "support/journey_test.h"

namespace lark {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr const char* kOrderAddress = "MainLevels99/level_data.json";
// With a single entry in b, a player at index 5 is already past its end and is served from l.
constexpr const char* kOrder = R"({"b":[{"n":1,"m":20}],"l":[{"n":1,"m":20}]})";

class FirstSceneTest : public test::JourneyTest {
 protected:
  FirstSceneTest() {
    SkipConsent();
    SetContent(kOrderAddress, kOrder);
  }

  // The fatal assertion needs a void function and leaves only this helper, so the calling test
  // carries on after a failure here.
  void LaunchToMenu() {
    SetPref("MainLevelIndex", 5);
    Launch();
    Settle();
    ASSERT_EQ(State().scene, "Menu");
  }

  // Takes the whole event log but keeps only launch events, in order, so that callers can compare
  // exact lists. Events that are filtered out are gone for later checks too.
  std::vector<std::string> TakeLaunchEvents() {
    std::vector<std::string> names;
    for (const Json& event : TakeEvents()) {
      const std::string name = event.at("name");
      if (name.starts_with("kivo_") || name == "device_info" || name == "config_receive" || name == "scene_load") {
        names.push_back(name);
      }
    }
    return names;
  }
};

TEST_F(FirstSceneTest, ANewPlayerStartsInALevelAndALaterOneInTheMenu) {
  SetContent("MainLevels99/level1.txt", "{}");
  Launch();
  Scene::Define("Game", [](Node&) {});
  Settle();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_THAT(TakeLaunchEvents(),
              ElementsAre("config_receive", "kivo_new_install", "kivo_app_launch", "device_info", "scene_load"));

  // The second launch reports neither kivo_new_install nor device_info, so what marks them as sent
  // has to outlive the kill.
  Kill();
  LaunchToMenu();
  EXPECT_THAT(TakeLaunchEvents(), ElementsAre("config_receive", "kivo_app_launch", "scene_load"));

  // The two absences lie on either side of the 300 second limit: 299 continues the session, 302
  // starts a new one.
  for (const int secondsAway : {299, 302}) {
    Pause();
    Wait(static_cast<float>(secondsAway));
    Resume();
    EXPECT_EQ(TakeEventsNamed("kivo_session_start").size(), secondsAway > 300 ? 1 : 0);
  }
}

TEST_F(FirstSceneTest, TheLoadingScreenWaitsForASlowItemAndMovesItsBarAfterTheLogo) {
  SetPref("MainLevelIndex", 5);
  Launch();
  // Holds the item's completion callback, so loading cannot end until the test calls it.
  Action finish;
  Initializer::AddToInitializables(
      {.selfType = InitializableType::LoginHelper, .initialize = [&](Action done) { finish = done; }});
  WaitUntil([&] { return finish != nullptr; }, "the initializer");
  // The reference is good only while the loading scene lives, so its last use comes before
  // finish() lets the menu replace it.
  const Slider& bar = *Scene::FindActive<LoadingSceneController>()->GetNode().FindInChildren<Slider>();
  Wait(1.5f);
  Snapshot("loading_logo");
  EXPECT_EQ(bar.Value(), 0);
  // After 3.5 seconds the bar is full although the item is still pending: a full bar does not end
  // the loading.
  Wait(2);
  EXPECT_EQ(bar.Value(), 1);
  EXPECT_EQ(State().scene, "Initial");
  finish();
  Settle();
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(FirstSceneTest, TheAnswersABTestRidesOnLaterEvents) {
  Service("backend", {{"ab_test", {{"name", "N"}, {"variant", "B"}, {"version", 3}}}});
  LaunchToMenu();
  // Name, variant and version are joined with " :" and closed by a space.
  EXPECT_EQ(RemoteConfigManager::GetABTestValues(), "N :B :3 ");
  const Json last = TakeEvents().back().at("custom_parameters");
  EXPECT_EQ(last["ab_group"], "B");
  EXPECT_EQ(last["using_remote_config"], true);
}

TEST_F(FirstSceneTest, AFaultyAnswerIsLoggedAndThePackedConfigurationServes) {
  // The same pair goes in twice to provoke the duplicate error. The status stays 200, so the fault
  // lies in the body alone.
  const Json pair = {{"key", "SagaStartLevel"}, {"value", "99"}};
  const Json answer = {{"parameters", Json::array({pair, pair})}, {"force_update_version", "soon"}};
  Service("backend", {{"endpoint", "config"}, {"status", 200}, {"body", answer.dump()}});
  LaunchToMenu();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("it is no version"), HasSubstr("SagaStartLevel is listed twice")));
  EXPECT_FALSE(RemoteConfigManager::TryGetForceUpdateVersion());
}

TEST_F(FirstSceneTest, AnUnreadableStageListCostsOneLogLineAndNoLevel) {
  SetConfig("MultiplierPlatform_RewardData", "[{");
  Launch();
  Settle();
  EXPECT_FALSE(features::MultiplierPlatformConfigHelper::RewardData().empty());
  EXPECT_EQ(State().scene, "Game");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Reward Data Config Invalid")));
}

TEST_F(FirstSceneTest, ABrokenLevelOrderEndsInARetryThatWorks) {
  SetContent(kOrderAddress, "{cut");
  SetPref("MainLevelIndex", 5);
  Launch();
  Settle();
  Snapshot("load_failed");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(kOrderAddress)));

  // The content is mended while the error screen is up, so Retry has to read the order again
  // without a new launch.
  SetContent(kOrderAddress, kOrder);
  Tap("LoadFailed/Retry");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(FirstSceneTest, AMissingLevelLeavesAWayHome) {
  // Index 5 falls to the l entry, which asks for level 9999. The menu still opens; the error comes
  // with loading the Game scene.
  SetContent(kOrderAddress, R"({"b":[{"n":1,"m":20}],"l":[{"n":9999,"m":20}]})");
  LaunchToMenu();
  SceneHandler::LoadScene(SceneType::Game, "Test");
  Settle();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("level9999.txt")));
  Tap("LoadFailed/Home");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
}

// Past the last level of an order with no loop levels there is no level to play: Play leads to the level error, and
// from there home again. (The menu's own displays of that level report their lookups and are passed over.)
TEST_F(FirstSceneTest, AnOrderThatEndsWithNoLoopLevelsLeadsPlayToTheLevelError) {
  SetContent(kOrderAddress, R"({"b":[{"n":1,"m":20}],"l":[]})");
  LaunchToMenu();
  TakeErrors();
  // The second round shows that going home leaves Play able to fail in the same way again.
  for (int tap = 0; tap < 2; ++tap) {
    Tap("Menu/Play");
    Settle();
    EXPECT_EQ(State().scene, "LoadFailed");
    EXPECT_THAT(TakeErrors(), Contains(AllOf(HasSubstr("LoadAssets"), HasSubstr("no loop levels"))));
    Tap("LoadFailed/Home");
    Settle();
    EXPECT_EQ(State().scene, "Menu");
    TakeErrors();
  }
}

TEST_F(FirstSceneTest, ATimedBoosterSetInTheDebugPanelRunsOutByTheDebugClock) {
  LaunchToMenu();
  // 3700 seconds less the one hour offset (3600) leaves the 100 expected below. The offset's value
  // has to be set before the action that adds it is run.
  DebugOptions::Find("Inventory", "Booster1TimedSr").set(3700);
  DebugOptions::Find("---Time Console---", "HOUR OFFSET").set(1);
  DebugOptions::Find("---Time Console---", "Add Time Offset").run();
  Pause();
  Resume();
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1Timed), 100);
}

}  // namespace
}  // namespace lark
