#pragma once

#include "engine/core/time.h"

namespace lark::inline engine {

// Advances the current app run by one frame. Nothing in it draws or needs a graphics context.
void StepFrame(float seconds = kFrameSeconds);

// The earliest frame after the last one stepped in which something would change: until then a frame only moves the
// clocks on, and a host may leave it unstepped and call SkipFrame for it instead. Input and messages from other
// threads are the host's to watch for; they bring work of their own.
Due NextFrameDue();
// Moves the clocks on by frames that NextFrameDue says change nothing: game time, the frame count, the clocks of tweens
// and sounds, frame by frame. All must come before that due frame, so the game reads as if each had been stepped.
void SkipFrames(std::int64_t count, float seconds = kFrameSeconds);

}  // namespace lark::inline engine
