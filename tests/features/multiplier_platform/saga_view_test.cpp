// The wheel on the menu, played as the menu flow asks.
#include "features/multiplier_platform/saga_view.h"
#include "engine/scene/scene.h"
#include "features/multiplier_platform/ego_rewind_strip.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using Platform = MultiplierPlatformHelper;

class SagaViewTest : public test::WinTest {
 protected:
  void LaunchOnPlatform(const Action& beforeFirstScene = {}) {
    SetPref("MultiplierPlatformIs1LevelCompleted", 1);
    LaunchAt(30, {{"MultiplierPlatform_IsEnabled", "true"}, {"MultiplierPlatform_OpenLevel", "30"}}, beforeFirstScene);
  }
  static MultiplierPlatformSagaManager& Wheel() {
    auto* wheel = Scene::FindActive<MultiplierPlatformSagaManager>();
    if (!wheel) throw std::runtime_error("There is no wheel on the menu");
    return *wheel;
  }
  static int StageAtCentre() { return Wheel().Rotator().LabelAtViewCenter() + 1; }
  // The wheel's sounds since the last ask, in order.
  std::vector<std::string> WheelSounds() {
    std::vector<std::string> kept;
    std::ranges::copy_if(TakeSounds(), std::back_inserter(kept),
                         [](const std::string& name) { return name.starts_with("MultiplierPlatform"); });
    return kept;
  }
  void BackToMenu() {
    SceneHandler::LoadScene(SceneType::Menu, "Test");
    Settle();
  }
};

TEST_F(SagaViewTest, TheIntroBringsTheWheelInAndWinsTurnItForward) {
  LaunchOnPlatform();
  TapWhenReady("MultiplierPlatformIntroScreen/Continue");
  EXPECT_TRUE(Platform::GetIntroScreenShown() && Platform::GetAppearAnimationShown());
  EXPECT_TRUE(Wheel().IsBuilt());
  WaitUntil([this] { return CanTap("Menu/Play"); }, "the menu");
  EXPECT_FALSE(Platform::BlockInput());
  EXPECT_EQ(WheelSounds(), std::vector<std::string>{"MultiplierPlatformAppear"});

  Platform::AddStreak(1);
  Platform::AddStreak(1);
  BackToMenu();
  EXPECT_EQ(StageAtCentre(), 3);
  EXPECT_EQ(WheelSounds(), (std::vector<std::string>{"MultiplierPlatformSliderFill", "MultiplierPlatformProgress"}));
  EXPECT_FLOAT_EQ(Wheel().Fill().Fill(), 3.0f / 8);
  EXPECT_FALSE(Platform::GetIsIncreaseAnimationPlay());

  // A fall from the fifth stage turns back through four cells, and the flow does not wait for it.
  Platform::SetStreakCount(5);
  Platform::ResetStreak();
  SceneHandler::LoadScene(SceneType::Menu, "Test");
  WaitUntil([] { return Scene::FindActive<MultiplierPlatformSagaManager>() != nullptr; }, "the menu");
  Step(2);
  EXPECT_EQ(StageAtCentre(), 5);
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
  Wait(2.5f);
  EXPECT_EQ(StageAtCentre(), 1);
  EXPECT_FLOAT_EQ(Wheel().Fill().Fill(), 1.0f / 8);
  EXPECT_FALSE(Platform::GetIsResetAnimationPlay());
  EXPECT_EQ(WheelSounds(), std::vector<std::string>{"MultiplierPlatformFail"});
  Snapshot("platform_wheel");
}

// A player who fell from the third stage, then won once while the ladder was empty (which leaves stage 0) and once
// with it back, rises onto the first stage: there is nothing to play for that, and the menu goes on all the same.
TEST_F(SagaViewTest, ARiseWithNothingToPlayStillLetsTheMenuGoOn) {
  LaunchOnPlatform([] {
    Platform::SetIntroScreenShown(true);
    Platform::SetAppearAnimationShown(true);
    Platform::SetStage1IntroAnimationShown(true);
    Platform::SetBeforeFailStreakCount(3);
    Platform::SetStreakCount(1);
    Platform::SetIsIncreaseAnimationPlay(true);
  });
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
  EXPECT_FALSE(Platform::GetIsIncreaseAnimationPlay() || Platform::BlockInput());
  EXPECT_EQ(StageAtCentre(), 1);
}

TEST_F(SagaViewTest, AWheelThatHasNotAppearedShowsNothingAndATapOnItOpensNothing) {
  LaunchOnPlatform([] { Platform::SetIntroScreenShown(true); });
  Settle();
  EXPECT_FALSE(Wheel().IsBuilt());
  EXPECT_FALSE(CanTap("Menu/MultiplierPlatform"));
  MultiplierPlatformUI::OpenScreen();
  EXPECT_FALSE(ScreenManager::IsOpen(ScreenType::MultiplierPlatformInfoScreen));
}

TEST_F(SagaViewTest, X2DoublesTheFiguresOnceAndHalvesThemAfter) {
  LaunchOnPlatform([] {
    Platform::SetIntroScreenShown(true);
    Platform::SetAppearAnimationShown(true);
  });
  Settle();
  const auto figures = [] {
    std::vector<std::string> texts;
    for (auto* cell : Wheel().Placer().cellTexts) texts.push_back(cell->Text().text);
    return texts;
  };
  ASSERT_EQ(figures().at(2), "x3");
  Wheel().X2Tracker(1);
  Wheel().X2Tracker(2);
  EXPECT_EQ(figures().at(2), "x6");
  Wheel().SequenceCompleteNoX2();
  Wait(0.3f);
  Snapshot("platform_wheel_x2_claimed");
  Wait(1);
  Snapshot("platform_wheel_x2");
  Wheel().X2Tracker(0);
  EXPECT_EQ(figures().at(2), "x3");

  TapWhenReady("Menu/MultiplierPlatform");
  EXPECT_TRUE(ScreenManager::IsOpen(ScreenType::MultiplierPlatformInfoScreen));
  Tap("MultiplierPlatformInfoScreen/Continue");
}

// Eight stages on the third: the reached pieces of each copy of the row take the band's colours, and the strip rests
// on the first stage of the middle copy once it has rewound.
TEST_F(SagaViewTest, TheOffersStripRewindsFromTheCurrentStage) {
  LaunchOnPlatform([] {
    Platform::SetAppearAnimationShown(true);
    Platform::SetStreakCount(3);
  });
  Node& root = Scene::Root().AddChild("Strip");
  root.SetActive(false);
  BuildMultiplierPlatformFailWarning(root);
  auto& strip = *root.FindInChildren<MultiplierPlatformEgoRewindHandler>();
  strip.loopRewind = false;
  root.SetActive(true);
  Step();
  ASSERT_EQ(strip.Labels().size(), 24u);
  ASSERT_EQ(strip.Separators().size(), 25u);
  const Color reached = strip.Labels()[2]->GetColor();
  EXPECT_NE(reached, strip.Labels()[3]->GetColor());
  EXPECT_EQ(strip.Labels()[10]->GetColor(), reached);
  EXPECT_EQ(strip.Separators()[3]->GetColor(), strip.Separators()[27 - 24]->GetColor());

  const float third = strip.CalculateVisualCenterForLabel(*strip.ResolveByStreak(3), 0);
  const float first = strip.CalculateVisualCenterForLabel(*strip.ResolveByStreak(1), 0);
  EXPECT_GT(third, first - 1000) << "both lie within the row";
  Step(2);
  EXPECT_FLOAT_EQ(strip.ContentX(), third);
  Wait(strip.holdAtStart + strip.rewindTime + 0.2f);
  EXPECT_FLOAT_EQ(strip.ContentX(), first);
  EXPECT_EQ(strip.ResolveByStreak(12), strip.ResolveByStreak(8)) << "a stage beyond the list shows the last";
}

}  // namespace
}  // namespace lark::features
