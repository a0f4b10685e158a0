#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

// The party over a won board: balloons that rise towards the camera, and fireworks. It places itself in the main
// camera's view, whatever the size of the board.
void BuildCelebrationArea(Node& root);

}  // namespace lark::gameplay
