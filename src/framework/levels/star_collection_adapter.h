#pragma once

#include <functional>

#include "engine/core/app_run.h"

namespace lark::inline framework {

// How the level controller and the menu reach the star collection event without depending on it. The event replaces
// these defaults from its start-up hook.
struct StarCollectionAdapter {
  static StarCollectionAdapter& Get() { return RunState<StarCollectionAdapter>(); }

  std::function<bool()> isActive = [] { return false; };
  // Counts a won level and answers the stars it brought.
  std::function<int(float multiplier)> onLevelSuccess = [](float) { return 0; };
  std::function<int()> getLastAddedProgress = [] { return 0; };
};

}  // namespace lark::inline framework
