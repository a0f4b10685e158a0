// The screens between scenes, made of the kit's toy town.
#pragma once

#include "engine/scene/node.h"

namespace lark::inline framework {

// The templates "Prefabs/LoadingSceneController" and "SceneTransition".
void BuildLoadingScreen(Node& root);
void BuildSceneTransition(Node& root);

}  // namespace lark::inline framework
