#include "app/scene_table.h"

#include "engine/scene/scene.h"
#include "framework/scenes/load_failed_scene.h"
#include "framework/scenes/scene_handler.h"
#include "kit/town.h"

namespace lark::app {

void DefineScenesAndTemplates() {
  Scene::Define("Initial", [](Node&) {});

  Scene::Define("Menu", [](Node&) {});

  Scene::Define("Game", [](Node&) {});

  Scene::Define(SceneHandler::kLoadFailedScene, BuildLoadFailedScene);

  Scene::DefineTemplate("Prefabs/LoadingSceneController", kit::BuildLoadingScreen);
  Scene::DefineTemplate("SceneTransition", kit::BuildSceneTransition);
}

}  // namespace lark::app
