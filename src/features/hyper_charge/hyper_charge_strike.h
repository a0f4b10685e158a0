// What the level's lightning strike is told: where its bolts land, and whom to tell when it is over. The screen that
// plays it belongs to the game scene.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

struct HyperChargeTargetPositionItem {
  Vec3 targetPosition{0};
  Action callback;  // At that target's strike; may be empty.
};

struct HyperChargeInGameScreenParameters : BaseScreenParameters {
  std::vector<HyperChargeTargetPositionItem> targetPositionItems;
  Action onComplete;
  // Bolts of a flat picture end at the height that they start from.
  bool is2D = false;
};

}  // namespace lark::features
