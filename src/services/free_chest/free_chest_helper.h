// A chest in the shop that opens for free once, and then once every six hours for a rewarded ad. Each opening gives
// the next set of a fixed list, round and round. The six hours are counted on the device's local clock, so setting it
// back lengthens the wait.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "framework/inventory/reward_data.h"

namespace lark::services {

struct FreeChestData {
  std::vector<std::vector<RewardData>> rewardData;  // in the order of opening
};

// Throws on a list without sets.
FreeChestData ParseFreeChestData(const Json& json);

class FreeChestHelper {
 public:
  static constexpr int kRefreshSeconds = 21600;

  static bool IsEnabled();
  static int OpenLevel();
  // The chest exists for the player.
  static bool IsEntryLevelPassed();

  // Read anew at every use.
  static FreeChestData GetData();
  static int GetNextClaimIndex();
  static std::vector<RewardData> GetCurrentRewards();

  static bool CanGetFreeChest();
  // 0 or less when it can be opened.
  static int GetSecondsLeftToClaim();
  // The set moves on; an opening for an ad also starts the wait.
  static void OnClaim(bool isFree);
  static bool IsNotificationAvailable() { return CanGetFreeChest(); }
  static Event<>& ClaimEvent();

  static bool WasIntroShown();
  static void SetIntroShown();
  static bool WasFreeOpenClaimed();

  // Each grants the current set, delayed until the chest's screen is left, and returns it. The free one is taken once.
  static std::vector<RewardData> ClaimFree();
  static std::vector<RewardData> ClaimForAd();
};

}  // namespace lark::services
