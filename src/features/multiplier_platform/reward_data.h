#pragma once

#include <string_view>
#include <vector>

namespace lark::features {

// One rung of the ladder.
struct MultiplierPlatformRewardData {
  int stage = 0;  // From 1.
  int multiplier = 0;
  int move = 0;  // Extra moves: 0 keeps those of the last stage that gave any, below 0 gives none.
};

class MultiplierPlatformConfigHelper {
 public:
  // Stages 1 to N in order, from "MultiplierPlatform_RewardData". Throws when that does not parse.
  static const std::vector<MultiplierPlatformRewardData>& RewardData();
};

class MultiplierPlatformRewardDataValidation {
 public:
  // For checking a configuration text before it is served: whether it holds at least one stage.
  static bool TryValidate(std::string_view text);
};

}  // namespace lark::features
