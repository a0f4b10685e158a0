/*
 * Lays out the scene that a failed load ends in: a popup that always offers a retry, and the way
 * home only to players who may use the menu.
 */
#include "framework/scenes/load_failed_scene.h"

#include "engine/scene/button_scope.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"
#include "kit/town.h"

namespace lark::inline framework {
namespace {

bool CanGoHome() {
  // The order matters: the level index is asked for only once there is level data. A player
  // exactly at SagaStartLevel may go home.
  return LevelAddressableHelper::HasLevelsData() &&
         LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKeys::SagaStartLevel);
}

void GoHome() { SceneHandler::LoadScene(SceneType::Menu, "Load Failed"); }

}  // namespace

void BuildLoadFailedScene(Node& root) {
  Canvas& canvas = AddCanvas(root, "Canvas");
  canvas.GetNode().Add<ButtonScope>(SceneHandler::kLoadFailedScene);
  kit::TownBackdrop(canvas);

  kit::PopupView& popup = kit::Popup(canvas, "Road Closed");
  AddImage(popup.body, "icons/cone", {.size = {320, 320}});
  kit::Paragraph(popup.body, "The level could not be loaded.\nYour progress is safe.");
  kit::Button(popup.body, "Retry", kit::Tone::Green, SceneHandler::RetryFailedLoad);
  if (CanGoHome()) kit::Button(popup.body, "Home", kit::Tone::Blue, GoHome);
}

}  // namespace lark::inline framework
