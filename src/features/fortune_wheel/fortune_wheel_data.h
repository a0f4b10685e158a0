// The wheel's packed data: eight slots, and for each way of paying a scripted order of results that plays its first
// entries once and then repeats the rest. A remote list of weights may take the place of the script.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/json.h"
#include "framework/inventory/reward_data.h"

namespace lark::features {

struct FortuneWheelItemData {
  int id = 0;  // its place on the wheel
  RewardData reward;
};

struct FortuneWheelData {
  static constexpr int kSlotCount = 8;

  // Checks that the slots are whole and every scripted id is one of them; throws otherwise.
  static FortuneWheelData Parse(const Json& json);

  std::vector<int> ticketResults;
  int ticketOutOfLoopCount = 0;
  std::vector<int> rewardedResults;
  int rewardedOutOfLoopCount = 0;
  std::vector<FortuneWheelItemData> data;

  const std::vector<int>& Results(bool rewarded) const { return rewarded ? rewardedResults : ticketResults; }
  int OutOfLoopCount(bool rewarded) const { return rewarded ? rewardedOutOfLoopCount : ticketOutOfLoopCount; }
  bool HasSlot(int id) const { return id >= 0 && id < static_cast<int>(data.size()); }
};

struct RewardIdProbabilityPair {
  int id = 0;
  float probability = 0;  // a weight; the weights need not add up to 1
};

// The entries of `list` ("rewardedSpinProbabilities" or "ticketedSpinProbabilities"); an entry that does not read is
// left out.
std::vector<RewardIdProbabilityPair> ReadProbabilities(const Json& record, const char* list);

// The first entry whose running sum of weights reaches `total * r`, or the last one when rounding falls short. Nothing
// when the weights add up to 0 or less.
std::optional<int> SelectProbabilistically(const std::vector<RewardIdProbabilityPair>& list, float r);

// The place after `index` in a script of `length` entries whose first `outOfLoop` play once.
int NextResultIndex(int index, int length, int outOfLoop);

}  // namespace lark::features
