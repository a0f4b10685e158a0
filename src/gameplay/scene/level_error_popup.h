#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

// Tells the player that the level cannot be played, and leads to the menu.
void ShowLevelErrorPopup(Node& parent);

}  // namespace lark::gameplay
