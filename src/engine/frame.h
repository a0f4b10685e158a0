#pragma once

#include "engine/core/time.h"

namespace lark::inline engine {

// Advances the current app run by one frame. Nothing in it draws or needs a graphics context.
void StepFrame(float seconds = kFrameSeconds);

}  // namespace lark::inline engine
