// The toy town that the screens between scenes are made of.
#pragma once

#include "engine/ui/image.h"
#include "kit/frames.h"

namespace lark::kit {

struct TownOptions {
  bool car = true;    // On the road, a third of the way up the screen: the child "Car".
  bool logo = false;  // In the sky.
};

// Sky with drifting clouds, a skyline, hills, and a road that runs from the bottom edge to the horizon at
// kTownHorizon, with trees and houses passing by for a few seconds after it comes into sight. It covers its parent,
// which should be the whole canvas, and takes no touches.
inline constexpr float kTownHorizon = 1280;
RectTransform& TownBackdrop(UiParent parent, const TownOptions& options = {});

// While it is enabled, every town backdrop stands still: a pop-up over the town holds the eye, and the town behind it
// waits. Every pop-up has one.
class TownStill final : public Component {
  void OnEnable() override;
  void OnDisable() override;
};

// For a pop-up over the splash: the town stays bright, and the logo in sight.
inline constexpr PopupOptions kOverSplash{.dim = kDim.WithAlpha(0), .headroom = 780};

}  // namespace lark::kit
