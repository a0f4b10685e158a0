/*
 * Builds the splash scene, the wait screen and the notices for a lost connection and a forced
 * update, all from kit parts. The builders only fill the root they are given; what a button press
 * leads to is left to ForceUpdateManager and to the completion of the screen.
 */
#include "framework/startup/startup_screens.h"

#include "engine/scene/button_scope.h"
#include "framework/startup/force_update_manager.h"
#include "framework/startup/splash_controller.h"
#include "kit/kit.h"
#include "kit/town.h"

namespace lark::inline framework {
namespace {

constexpr int kWaitScreenOrder = 500;

}  // namespace

void ConnectionProblemsScreen::Build(Node& root) {
  // The initial type comes up during the splash, so its popup takes kOverSplash, as the forced
  // update's does, and its completion restarts the sequence.
  const bool retries = GetScreenType() == ScreenType::ConnectionProblemsScreenInitial;
  auto& popup = kit::Popup(root, "No Connection", {}, retries ? kit::kOverSplash : kit::PopupOptions{});
  kit::Hero(popup.body, "icons/offline");
  kit::Paragraph(popup.body, retries ? "We could not reach the game's server. Please check your connection."
                                     : "You need to be online to play. Please check your connection.");
  kit::Button(popup.body, retries ? "Try Again" : "OK", kit::Tone::Green, Bind(&OnCompleteScreen::Finish),
              {.name = "Continue"});
}

void BuildSplashScene(Node& root) {
  kit::TownBackdrop(AddCanvas(root, "Backdrop", SortingLayer::Default, -1), {.logo = true});
  root.AddChild("Splash").Add<SplashController>();
}

void BuildWaitScreen(Node& root) {
  root.Add<Canvas>(SortingLayer::Overlay, kWaitScreenOrder);
  kit::Dimmer(root, {}, kit::kDim.WithAlpha(0.55f));
  kit::Spinner(kit::Plate(root, kit::Tone::Blue, {.size = {300, 316}}, {.radius = 72, .shadow = true}), {.at = {0, 8}});
}

// The one button starts the update and nothing here closes the screen, so the player stays on it.
void BuildForceUpdateScreen(Node& root) {
  root.Add<Canvas>(SortingLayer::Overlay);
  root.Add<ButtonScope>("ForceUpdateScreen");
  auto& popup = kit::Popup(root, "Time to Update!", {}, kit::kOverSplash);
  kit::Hero(popup.body, "icons/rocket");
  kit::Paragraph(popup.body, "A new version of the game is ready. Please update to keep playing.");
  kit::Button(popup.body, "Update", kit::Tone::Green, &ForceUpdateManager::UpdateGame);
}

}  // namespace lark::inline framework
