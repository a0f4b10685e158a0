#include "app/scene_table.h"

#include "app/menu_table.h"
#include "engine/scene/scene.h"
#include "framework/privacy/privacy_screens.h"
#include "framework/scenes/load_failed_scene.h"
#include "framework/scenes/scene_handler.h"
#include "framework/scenes/town_templates.h"
#include "framework/startup/startup_screens.h"
#include "gameplay/scene/game_scene.h"
#include "services/ads/no_ad_banner_container.h"
#include "services/purchases/purchase_canvas.h"

namespace lark::app {

void DefineScenesAndTemplates() {
  Scene::Define("Initial", &BuildSplashScene);
  Scene::DefineTemplate("WaitScreen", &BuildWaitScreen);
  Scene::DefineTemplate("ForceUpdateScreen", &BuildForceUpdateScreen);
  Scene::DefineTemplate("OptOutForceQuit", &BuildOptOutForceQuit);

  Scene::Define("Menu", BuildMenu);

  Scene::Define("Game", gameplay::BuildGameScene);

  Scene::Define(SceneHandler::kLoadFailedScene, BuildLoadFailedScene);

  Scene::DefineTemplate("Prefabs/LoadingSceneController", BuildLoadingScreen);
  Scene::DefineTemplate("SceneTransition", BuildSceneTransition);

  Scene::DefineTemplate("BannerCanvas", services::NoAdBannerContainer::Build);
  Scene::DefineTemplate("IAPManager", services::BuildIAPManager);
}

}  // namespace lark::app
