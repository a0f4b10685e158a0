#pragma once

#include "engine/scene/node.h"

namespace lark::gameplay {

// How far below the helicopter's node the vehicle on its magnet stands.
inline constexpr float kHelicopterHoverHeight = 5;

// With an Animator that has the states "heli_arriving_from_left", "heli_staying_on_vehicle", "heli_leaving_from_left"
// and the two for the right. They expect the node to be turned to face down the screen.
void BuildHelicopterModel(Node& root);

}  // namespace lark::gameplay
