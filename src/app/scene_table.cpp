#include "app/scene_table.h"

#include "engine/scene/scene.h"

namespace lark::app {

void DefineScenesAndTemplates() {
  Scene::Define("Initial", [](Node&) {});

  Scene::Define("Menu", [](Node&) {});

  Scene::Define("Game", [](Node&) {});
}

}  // namespace lark::app
