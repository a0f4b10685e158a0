// The two power-ups in the whole game: the flow after a win, the menu's buttons, and what they do in a level.
#include "engine/scene/scene.h"
#include "features/hyper_charge/hyper_charge_helper.h"
#include "features/hyperstrike/hyperstrike_helper.h"
#include "features/power_up/power_up_looks.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/hud/hyperstrike_ingame.h"
#include "gameplay/rules/input_controller.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

// Each test starts the app with chosen counts for the two power-ups, then taps through screens as
// a player would and checks both the screens and the stored counts.
class PowerUpJourneyTest : public test::WinTest {
 protected:
  // The two counts go into the preferences before the launch, so the menu flow that the launch
  // sets off already sees them. Level 40 lies above both open levels of 30, which leaves the
  // counts and the hyperstrike switch to decide what shows.
  void LaunchCharged(int hyperCharge, int hyperstrike, bool isHyperstrikeEnabled = true) {
    SetPref("HyperChargeWinCount", hyperCharge);
    SetPref("HyperstrikeCurrentStreak", hyperstrike);
    LaunchAt(40, {{"HyperchargeEnabled", "true"},
                  {"HyperchargeOpenLevel", "30"},
                  {"HyperstrikeEnabled", isHyperstrikeEnabled ? "true" : "false"},
                  {"HyperstrikeOpenLevel", "30"},
                  {"HyperstrikeTargetStreak", "5"}});
  }
  static int LitPlayButtonRims() {
    return static_cast<int>(std::ranges::count_if(Scene::Root().FindAllInChildren<PowerUpPlayButtonExtension>(),
                                                  [](const auto* rim) { return rim->IsLit(); }));
  }
  void WinAndReturn() {
    Win();
    Claim();
  }
};

TEST_F(PowerUpJourneyTest, TheWinThatSwitchesThemOnFillsTheButtonsAndFliesToThePlayButton) {
  // Both stand one win short of full, 11 of 12 and 4 of 5, so a single win fills the two together
  // and the flow has to present them one after the other.
  LaunchCharged(11, 4);
  EXPECT_TRUE(ShowsExactly("11/12") && ShowsExactly("4/5"));
  WinAndReturn();
  TapWhenReady("MultiplierPopUp/Close");
  EXPECT_TRUE(ShowsExactly("11/12")) << "the bar starts where it stood before the win";
  TapWhenReady("HyperChargeActivationScreen/Continue");
  Snapshot("hypercharge_activation");
  EXPECT_TRUE(ShowsExactly("12/12"));
  WaitUntil([this] { return CanTap("HyperstrikeActivationScreen/Continue"); }, "the hyperstrike's turn");
  EXPECT_TRUE(ShowsExactly("5/5"));
  Snapshot("hyperstrike_activation");
  Tap("HyperstrikeActivationScreen/Continue");
  Settle();
  // The texts are counted, not merely looked for, because one button reading "Active" would
  // satisfy a search while the other had failed.
  EXPECT_EQ(std::ranges::count(State().texts, "Active"), 2);
  EXPECT_EQ(LitPlayButtonRims(), 2);
  Snapshot("power_ups_active_menu");

  // The next level opens with the lightning, which holds the board only while it strikes.
  TapWhenReady("Menu/Play");
  WaitUntil([] { return ScreenManager::IsOpen(ScreenType::HyperChargeInGameScreen); }, "the lightning");
  // Input has to be refused while the lightning's screen is open and accepted again once it has
  // settled. Checking just the end would miss a board that could be played during the strike.
  EXPECT_FALSE(gameplay::InputController::Get().AcceptsInput());
  Wait(0.4f);
  Snapshot("hypercharge_strike");
  Settle();
  EXPECT_TRUE(gameplay::InputController::Get().AcceptsInput());
  EXPECT_TRUE(Scene::FindActive<gameplay::HyperstrikeIngame>());
}

TEST_F(PowerUpJourneyTest, TheFirstFlowIntroducesThemAndLosingThemWarnsFirst) {
  LaunchCharged(0, 0);
  TapWhenReady("HyperChargeScreen/Continue");
  Snapshot("hypercharge_info");
  TapWhenReady("HyperstrikeScreen/Info");
  Snapshot("hyperstrike_tooltip");
  Tap("HyperstrikeTooltipScreen/Close");
  Tap("HyperstrikeScreen/Continue");
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));

  // Setting the counts from the menu gives two full power-ups without playing 12 wins. It comes
  // after the introductions, which the zero counts of the launch bring up.
  HyperChargeHelper::SetHyperChargeWinCount(12);
  HyperstrikeHelper::SetCurrentStreak(5);
  TapWhenReady("Menu/Play");
  Settle();
  // The quit screen is opened directly, so the test depends on what it lists and not on the button
  // that leads there.
  ScreenManager::ShowScreen(ScreenType::QuitScreen);
  Wait(1);
  Snapshot("power_ups_quit");
  EXPECT_TRUE(Shows("Hypercharge") && Shows("Hyper Strike"));
  TapWhenReady("QuitScreen/Quit");
  Settle();
  EXPECT_EQ(HyperChargeHelper::CumulativeWinCount(), 0);
  EXPECT_EQ(HyperstrikeHelper::CurrentStreak(), 0);
  EXPECT_TRUE(CanTap("HyperChargeScreen/Continue")) << "losing it introduces it again";
}

TEST_F(PowerUpJourneyTest, AKillInsideALevelEndsBothAtTheNextStart) {
  LaunchCharged(12, 5);
  TapWhenReady("Menu/Play");
  Settle();
  // Killing the app bypasses the quit screen and its reset, so the zero counts below have to come
  // from the next launch finding a level left unfinished.
  Kill();
  Launch();
  Settle();
  EXPECT_EQ(HyperChargeHelper::CumulativeWinCount(), 0);
  EXPECT_EQ(HyperstrikeHelper::CurrentStreak(), 0);
}

// Switched off, a full hyperstrike lights nothing and is not among what a quit would cost.
TEST_F(PowerUpJourneyTest, ASwitchedOffHyperstrikeShowsNowhere) {
  // A streak of 5 meets the target of 5, so the switch alone keeps the hyperstrike dark. The
  // hypercharge stands at 0 and lights no rim either, which makes the expected count exactly 0.
  LaunchCharged(0, 5, false);
  TapWhenReady("HyperChargeScreen/Continue");
  Settle();
  EXPECT_FALSE(CanTap("Menu/Hyperstrike"));
  EXPECT_EQ(LitPlayButtonRims(), 0);
  Snapshot("hyperstrike_off_menu");

  // With the hypercharge full, the quit screen has something to warn about. Its name appearing
  // shows that the list was built, so the missing hyperstrike is not just an empty screen.
  HyperChargeHelper::SetHyperChargeWinCount(12);
  TapWhenReady("Menu/Play");
  Settle();
  ScreenManager::ShowScreen(ScreenType::QuitScreen);
  Wait(1);
  EXPECT_TRUE(Shows("Hypercharge"));
  EXPECT_FALSE(Shows("Hyper Strike"));
}

TEST_F(PowerUpJourneyTest, BelowItsLevelTheInformationIsLocked) {
  SetPref("HyperChargeWinCount", 0);
  // LaunchCharged would fix the level at 40, so this test launches by itself at 20, ten levels
  // below the opening.
  LaunchAt(20, {{"HyperchargeEnabled", "true"}, {"HyperchargeOpenLevel", "30"}});
  TapWhenReady("Menu/HyperCharge");
  Snapshot("hypercharge_locked");
  EXPECT_TRUE(Shows("Hypercharge will unlock at Level 30!"));
  Tap("HyperChargeScreen/Continue");
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
}

}  // namespace
}  // namespace lark::features
