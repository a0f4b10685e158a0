// Which levels carry a chest on the menu, and what it holds. The data set is a packed file chosen by SagaChestJson, or
// the text of SagaChestRewardJson when that number is -1. It lists chests by level, and may repeat a range of them
// for ever after the last one listed:
//
//   {"loopStart": 10, "interval": 10, "rewardLoopStartIndex": 1, "rewardLoopEndIndex": 2,
//    "data": [{"level": 10, "free_rewards": [{"Type": 0, "Amount": 50}], "ad_rewards": []}, ...]}
//
// Chest slot n stands at level loopStart + interval n.
#pragma once

#include <optional>
#include <vector>

#include "framework/inventory/reward_data.h"

namespace lark::menu {

struct SagaChestItemData {
  int level = 0;  // A real level index.
  std::vector<RewardData> freeRewards;
  std::vector<RewardData> adRewards;
};

class SagaChestHelper {
 public:
  static bool IsEnabled();
  static int OpenLevel();
  static bool IsAdStepEnabled();

  // None before the open level, or when the data set has no chest there.
  static std::optional<SagaChestItemData> GetDataForLevel(int level);
  // The chest of the current real level.
  static std::optional<SagaChestItemData> GetDataForCurrentLevel();
  // The chest of the level just won.
  static std::optional<SagaChestItemData> GetDataForLevelWon();
};

}  // namespace lark::menu
