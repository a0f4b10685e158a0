#pragma once

#include <string>
#include <vector>

#include "framework/inventory/reward_data.h"
#include "framework/levels/collectible_data.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

// For the level-won screen, which raises LevelSuccessFlowComplete on the hub when the player is done with it.
struct LeagueLevelSuccessScreenParameters : BaseScreenParameters {
  float multiplierAmount = 1;
  RewardData rewardData;  // Granted already, as a delayed amount.
  std::vector<CollectibleData> gainedCollectibles;
  std::string gameEndType;
};

}  // namespace lark::features
