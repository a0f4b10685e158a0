/*
 * Ties the names by which scenes and templates are asked for to the functions that build them.
 * Each row hands over a builder without calling it, so the rows say how a scene is made and not
 * when.
 */
#include "app/scene_table.h"

#include "app/menu_table.h"
#include "engine/scene/scene.h"
#include "framework/privacy/privacy_screens.h"
#include "framework/scenes/load_failed_scene.h"
#include "framework/scenes/scene_handler.h"
#include "framework/startup/startup_screens.h"
#include "gameplay/scene/game_scene.h"
#include "kit/town.h"
#include "monetization/ads/no_ad_banner_container.h"
#include "monetization/purchases/purchase_canvas.h"

namespace lark::app {

void DefineScenesAndTemplates() {
  Scene::Define("Initial", &BuildSplashScene);
  Scene::DefineTemplate("WaitScreen", &BuildWaitScreen);
  Scene::DefineTemplate("ForceUpdateScreen", &BuildForceUpdateScreen);
  Scene::DefineTemplate("OptOutForceQuit", &BuildOptOutForceQuit);

  // BuildMenu takes its pieces from menu_table.cpp, so a new menu button needs a row there and
  // none here.
  Scene::Define("Menu", BuildMenu);

  Scene::Define("Game", gameplay::BuildGameScene);

  // The name is SceneHandler's own constant, so the two cannot drift apart.
  Scene::Define(SceneHandler::kLoadFailedScene, BuildLoadFailedScene);

  Scene::DefineTemplate("Prefabs/LoadingSceneController", kit::BuildLoadingScreen);
  Scene::DefineTemplate("SceneTransition", kit::BuildSceneTransition);

  Scene::DefineTemplate("BannerCanvas", monetization::NoAdBannerContainer::Build);
  Scene::DefineTemplate("IAPManager", monetization::BuildIAPManager);
}

}  // namespace lark::app
