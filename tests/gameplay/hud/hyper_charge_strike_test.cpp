/*
 * Plays a level with the hyper charge streak set, loads the scene again to catch the strike
 * midway, and checks where its bolts are, that they go away, and who still blocks input
 * afterwards.
 */
#include "gameplay/hud/hyper_charge_strike.h"

#include "engine/scene/scene.h"
#include "framework/levels/game_controller_base.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/rules/input_controller.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class HyperChargeStrikeTest : public test::LevelTest {};

TEST_F(HyperChargeStrikeTest, TheBoltsLandOnTheTargetAndTheBoardIsGivenBackAsItWas) {
  SetPref("HyperChargeWinCount", 12);
  SetConfig("HyperchargeOpenLevel", std::to_string(kLevelIndex));
  StartLevel(R"(
    . # . .
    # VS> # #
    . # . .)",
             0);
  // Settling let the strike play out; a new level strikes again, while something else has switched the board off.
  SceneHandler::LoadScene(SceneType::Game, "Test");
  WaitUntil([] { return ScreenManager::IsOpen(ScreenType::HyperChargeInGameScreen); }, "the strike");
  EXPECT_FALSE(InputController::Get().AcceptsInput());
  // A second hold, placed while the strike has its own. The strike's end must leave this one
  // standing, so isInputEnabled is still false after it.
  InputController::SetInputEnabled(false);
  Wait(1.3f);
  const Vec3 target = GameControllerBase::Instance()->hyperChargeDummyTarget->Position();
  const std::vector<DirectionalLightning*> bolts = Scene::Root().FindAllInChildren<DirectionalLightning>();
  // Asserted before the loop, which would pass without checking anything if no bolt were found.
  ASSERT_EQ(bolts.size(), 2u);
  for (const DirectionalLightning* bolt : bolts) EXPECT_LT(glm::distance(bolt->GetNode().Position(), target), 0.01f);
  Wait(2);
  EXPECT_FALSE(ScreenManager::IsOpen(ScreenType::HyperChargeInGameScreen));
  EXPECT_TRUE(Scene::Root().FindAllInChildren<DirectionalLightning>().empty()) << "two seconds after the strike";
  EXPECT_FALSE(InputController::Get().isInputEnabled) << "the strike gives back only its own hold";
  InputController::SetInputEnabled(true);
  // With the test's hold lifted, this shows that the strike's own hold is gone too.
  EXPECT_TRUE(InputController::Get().AcceptsInput());
}

}  // namespace
}  // namespace lark::gameplay
