/*
 * Presses the play button in the real menu and checks what lets a level start, what it costs and
 * how the button and the car beside it look. Settings, level types and preferences are set before
 * the menu opens, so that it is built from them; network trouble and extra play checks are put in
 * just before the press. Results are read from the game's state, its scene load parameters and the
 * sprites in the scene.
 */
#include "menu/scene/play_button.h"

#include "engine/core/assets.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "features/energy/energy_manager.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/survivor/survivor_event_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "menu/scene/platform_area_handler.h"
#include "services/play_checks/enter_gameplay_helper.h"
#include "services/play_checks/survivor_adapter.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

class PlayButtonTest : public test::MenuTest {
 protected:
  void TurnEnergyOn() {
    SetConfig("Energy_IsEnabled", "true");
    // Energy is on from level 1 at a cost of one, so each start shows as a difference of exactly
    // 1.
    SetConfig("Energy_OpenLevel", "1");
    SetConfig("Energy_CostPerLevel", "1");
  }

  // Every level becomes one of this type.
  void ServeLevelType(LevelType type) {
    Json order = Assets::ReadJson("levels/MainLevels99/level_data.json");
    for (Json& level : order["b"]) level["t"] = static_cast<int>(type);
    // The changed file has to be served before OpenMenu, as the menu takes its look from the
    // level's type.
    SetContent("MainLevels99/level_data.json", order.dump());
  }
};

TEST_F(PlayButtonTest, StartsTheCurrentLevelOnce) {
  SetConfig("PreBoosterEnabled", "true");  // there is no such screen to stop at
  OpenMenu(6);
  EXPECT_TRUE(Shows("LEVEL 6"));
  Tap("Menu/Play");
  // The second click is made straight on the button, so a block on touch input cannot be what
  // stops it.
  Scene::FindActive<MenuPlayButton>()->ProcessButtonClicked();
  Settle();
  EXPECT_EQ(State().level.value().index, 6);
}

TEST_F(PlayButtonTest, WearsTheLevelType) {
  SetConfig("LevelTypeMultiplierEnabled", "true");
  SetConfig("LevelTypeMultiplierOpenLevel", "1");
  SetConfig("LevelTypeCoinDifficultyEnabled", "true");
  ServeLevelType(LevelType::SuperHard);
  OpenMenu();
  Snapshot("menu_super_hard");
  EXPECT_THAT(State().texts, testing::IsSupersetOf({"Super Hard", "x4"}));
  EXPECT_TRUE(Shows(std::to_string(LevelHelper::GetCoinAmountForLevel(kFirstMenuLevel))));
}

TEST_F(PlayButtonTest, ChecksRunByPriorityThenInTheOrderAddedUpToTheFirstFailure) {
  OpenMenu();
  std::string trace;
  const auto add = [&](char name, int priority, bool passes) {
    // The name and result are copied because the check runs long after add has returned; only
    // trace is shared with the test.
    const auto check = [=, &trace] {
      trace += name;
      return passes;
    };
    services::EnterGameplayHelper::AddPlayCheck(check, [&] { trace += '!'; }, priority);
  };
  // Added as d, b, c, a, they run as a (200), then b and c (both 100, in the order added). c
  // fails, which adds the "!", and d (50) is never asked.
  add('d', 50, false);
  add('b', 100, true);
  add('c', 100, false);
  add('a', 200, true);
  // The network is down as well, so the empty screen list below also shows that no connection
  // screen follows when an added check fails.
  Service("network", {{"offline", true}});

  Press("Menu/Play");
  EXPECT_EQ(trace, "abc!");
  EXPECT_THAT(State().screens, testing::IsEmpty());
  EXPECT_EQ(State().scene, "Menu");
}

TEST_F(PlayButtonTest, AFailedCheckKeepsTheEnergyButGivesInputBack) {
  TurnEnergyOn();
  OpenMenu();
  const int energy = features::EnergyManager::CurrentEnergy();
  Service("network", {{"reachable", false}});

  Tap("Menu/Play");
  EXPECT_THAT(State().buttons, testing::IsEmpty()) << "while the energy flies";
  TapWhenReady("ConnectionProblems/Continue");
  // The failed start keeps the energy it took, and the retry pays again: from 5 the count goes to
  // 4 and then to 3.
  EXPECT_EQ(features::EnergyManager::CurrentEnergy(), energy - 1);

  Service("network", {{"reachable", true}});
  TapWhenReady("Menu/Play");
  WaitUntil([&] { return State().level.has_value(); }, "the level");
  EXPECT_EQ(features::EnergyManager::CurrentEnergy(), energy - 2);
}

// The event says whether the level is its run; without its hook to load the run, the button stays alive.
TEST_F(PlayButtonTest, ARunIsLeftToItsEventAndWithoutOneTheButtonStaysAlive) {
  TurnEnergyOn();
  ServeLevelType(LevelType::SurvivorMode);
  OpenMenu();
  // With the real handler gone and the run reported as on, nobody answers the event. The menu must
  // stay, and the second tap below must still get through.
  services::SurvivorAdapter::OnPlayButtonClick().Unsubscribe(&features::SurvivorEventHelper::OnPlayButtonClick);
  services::SurvivorAdapter::IsRunOn() = [] { return true; };
  Tap("Menu/Play");
  Wait(4);
  EXPECT_EQ(State().scene, "Menu");

  int asked = 0;
  services::SurvivorAdapter::OnPlayButtonClick().Subscribe(Owner::App(), [&] { ++asked; });
  Tap("Menu/Play");
  Wait(4);
  EXPECT_EQ(asked, 1);
  // The handler above only counts, so these parameters were set without its help.
  EXPECT_EQ(SceneHandler::GetSceneLoadParameterNextScene(SceneLoadParametersKeys::GameStartType),
            GameType::SurvivorMode);
  EXPECT_EQ(SceneHandler::GetSceneLoadParameterNextScene(SceneLoadParametersKeys::LevelIndex), kFirstMenuLevel);
}

TEST(CarLookTest, TheCarShowsTheLastKindAndSwitchesOnlyWhenTheKindOfTheNextLevelChangesToOrFromSurvivor) {
  struct Case {
    LevelType last, next;
    CarLook shown;
    std::optional<CarLook> switchTo;
  };
  // Only the step into or out of survivor mode matters: Hard to SuperHard keeps the car, while
  // Medium to SurvivorMode starts with the normal car and then switches.
  for (const Case& c : {Case{LevelType::Normal, LevelType::Normal, CarLook::Normal, {}},
                        {LevelType::Hard, LevelType::SuperHard, CarLook::Normal, {}},
                        {LevelType::Medium, LevelType::SurvivorMode, CarLook::Normal, CarLook::Survivor},
                        {LevelType::SurvivorMode, LevelType::SurvivorMode, CarLook::Survivor, {}},
                        {LevelType::SurvivorMode, LevelType::Hard, CarLook::Survivor, CarLook::Normal}}) {
    const CarLookPlan plan = PlanCarLook(c.last, c.next);
    EXPECT_EQ(plan.shown, c.shown);
    EXPECT_EQ(plan.switchTo, c.switchTo);
  }
}

// The truck only turns up once the menu's pop-ups are done with, and the next visit finds it already there.
TEST_F(PlayButtonTest, TheMenuCarBecomesThePostTruckForASurvivorLevelAndBackAfterwards) {
  // The handler is looked up afresh on each call, because loading the menu again replaces the
  // scene it belongs to.
  const auto carSprite = [] { return Scene::FindActive<PlatformAreaHandler>()->GetNode().Get<Image>().GetSprite(); };
  ServeLevelType(LevelType::SurvivorMode);
  OpenMenu();
  Wait(1);
  EXPECT_EQ(carSprite(), Sprite("town/post_truck"));

  SceneHandler::LoadScene(SceneType::Menu, "test");
  Settle();
  EXPECT_EQ(carSprite(), Sprite("town/post_truck"));
  Snapshot("menu_post_truck");
}

TEST_F(PlayButtonTest, TheMenuCarTurnsBackFromThePostTruckOnceTheSurvivorLevelIsPast) {
  // This stands for an earlier visit that ended on a survivor level. The level types are left as
  // shipped, so the car has to change back.
  SetPref("LastShowedLevelType", static_cast<int>(LevelType::SurvivorMode));
  OpenMenu();
  Wait(1);
  EXPECT_EQ(Scene::FindActive<PlatformAreaHandler>()->GetNode().Get<Image>().GetSprite(), Sprite("town/car"));
}

TEST_F(PlayButtonTest, GlowsFromTheLandingOfX2UntilItRunsOut) {
  OpenMenu();
  const MenuPlayButton& button = *Scene::FindActive<MenuPlayButton>();
  features::MultiplierManager::AddX2Multiplier(features::X2MultiplierSourceType::Free, 5, "test");
  EXPECT_FALSE(button.IsX2Enabled());
  // Adding the multiplier does not light the button; it counts only once the delay is released
  // here.
  features::MultiplierManager::ReduceX2Delay(true);
  Wait(2);
  Snapshot("menu_x2");
  EXPECT_TRUE(button.IsX2Enabled());
  // The multiplier was given 5: after the first wait of 2 it still runs, and after 5 more, 7 in
  // all, it is over.
  Wait(5);
  EXPECT_FALSE(button.IsX2Enabled());
}

}  // namespace
}  // namespace lark::menu
