// The small motions that widgets share. They scale and turn about the pivot, so they suit nodes pivoted in the middle.
#pragma once

#include "engine/tween/tween.h"

namespace lark::kit {

// Once. PopIn makes the node vanish until its delay is over.
Tween PopIn(NodeTarget target, float delay = 0);
Tween PopOut(NodeTarget target);
Tween Bump(NodeTarget target);
// A shake of the head, for a tap that is refused.
Tween Refuse(NodeTarget target);

// For as long as the node is active and the returned component is enabled.
Component& Pulse(NodeTarget target, float amount = 0.05f, float period = 1.1f);
Component& Bob(NodeTarget target, float height = 12, float period = 2.2f);
Component& Sway(NodeTarget target, float degrees = 6, float period = 1.8f);

}  // namespace lark::kit
