#pragma once

#include "engine/scene/node.h"

namespace lark::inline framework {

// Where a scene load ends when its data could not be had; see SceneHandler::FailLoad.
void BuildLoadFailedScene(Node& root);

}  // namespace lark::inline framework
