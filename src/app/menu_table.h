#pragma once

#include "engine/scene/node.h"

namespace lark::app {

// The menu scene, with every feature's counters and buttons in it.
void BuildMenu(Node& root);

}  // namespace lark::app
