/*
 * Reads the wheel's packed data and its remote weights, and works out results from either. The two
 * sources are treated differently: Parse throws on packed data that breaks a rule, while the
 * weight functions log, skip or return nothing, so that the caller can fall back on the script.
 */
#include "features/fortune_wheel/fortune_wheel_data.h"

#include <algorithm>
#include <numeric>

#include "engine/core/error.h"
#include "framework/logging/log.h"

namespace lark::features {
namespace {

// The four kinds a slot can show.
bool IsSlotReward(InventoryItemType type) {
  using enum InventoryItemType;
  return type == Currency1 || type == Booster1 || type == Booster2 || type == WheelSpinTicket;
}

void CheckScript(const FortuneWheelData& wheel, bool rewarded) {
  const auto& results = wheel.Results(rewarded);
  const int outOfLoop = wheel.OutOfLoopCount(rewarded);
  // The strict comparison leaves at least one entry to loop over, and it also refuses an empty
  // script, since 0 < 0 fails.
  Require(outOfLoop >= 0 && outOfLoop < static_cast<int>(results.size()),
          "The wheel's {} script needs more entries than the {} it plays once", rewarded ? "rewarded" : "ticket",
          outOfLoop);
  for (const int id : results) Require(wheel.HasSlot(id), "The wheel's script names slot {}, which it lacks", id);
}

}  // namespace

FortuneWheelData FortuneWheelData::Parse(const Json& json) {
  FortuneWheelData wheel;
  wheel.ticketResults = json.at("ticketResults").get<std::vector<int>>();
  wheel.ticketOutOfLoopCount = json.at("ticketOutOfLoopCount").get<int>();
  wheel.rewardedResults = json.at("rewardedResults").get<std::vector<int>>();
  wheel.rewardedOutOfLoopCount = json.at("rewardedOutOfLoopCount").get<int>();
  for (const Json& slot : json.at("data")) {
    const Json& reward = slot.at("reward");
    wheel.data.push_back({slot.at("id").get<int>(), {reward.at("Type").get<InventoryItemType>(), reward.at("Amount")}});
  }
  // The size is checked before the loop below, which indexes the slots up to kSlotCount.
  Require(wheel.data.size() == kSlotCount, "The wheel needs {} slots, not {}", kSlotCount, wheel.data.size());
  for (int i = 0; i < kSlotCount; ++i) {
    const FortuneWheelItemData& slot = wheel.data[i];
    // Ids must equal positions because the manager uses an id directly as an index into the slots.
    Require(slot.id == i, "The wheel's slot {} has the id {}", i, slot.id);
    Require(IsSlotReward(slot.reward.type) && slot.reward.amount > 0,
            "The wheel's slot {} holds a reward it cannot show", i);
  }
  // The scripts are checked last, as HasSlot needs the slots to be filled in.
  CheckScript(wheel, true);
  CheckScript(wheel, false);
  return wheel;
}

std::vector<RewardIdProbabilityPair> ReadProbabilities(const Json& record, const char* list) {
  std::vector<RewardIdProbabilityPair> pairs;
  // A missing or malformed list gives the same empty result as an empty one, which the manager
  // takes to mean that no weights are set.
  if (!record.is_object() || !record.contains(list) || !record[list].is_array()) return pairs;
  for (const Json& entry : record[list]) {
    // The null default makes a missing field fail the number test, so the entry is skipped.
    if (!entry.is_object() || !entry.value("id", Json()).is_number_integer() ||
        !entry.value("probability", Json()).is_number()) {
      Log::Error("FortuneWheel - A weight that does not read was left out: {}", entry.dump());
      continue;
    }
    pairs.push_back({entry["id"].get<int>(), entry["probability"].get<float>()});
  }
  return pairs;
}

std::optional<int> SelectProbabilistically(const std::vector<RewardIdProbabilityPair>& list, float r) {
  const float total =
      std::accumulate(list.begin(), list.end(), 0.0f,
                      [](float sum, const RewardIdProbabilityPair& pair) { return sum + pair.probability; });
  if (list.empty() || total <= 0) {
    Log::Error("Total probability is zero or negative, cannot select a reward item.");
    return std::nullopt;
  }
  // Scaling by the total spares the weights from being normalised. Weights 1 and 3 with r = 0.5
  // give a goal of 2; the sums run 1, 4, so the second entry wins.
  const float goal = total * r;
  float sum = 0;
  for (const RewardIdProbabilityPair& pair : list) {
    sum += pair.probability;
    if (sum >= goal) return pair.id;
  }
  return list.back().id;
}

// With 5 entries of which 2 play once, the places run 0, 1, 2, 3, 4, 2, 3, 4 and so on.
int NextResultIndex(int index, int length, int outOfLoop) {
  Require(outOfLoop >= 0 && outOfLoop < length, "A script of {} entries cannot play {} once", length, outOfLoop);
  // Counting on past the end starts the loop again. (Taking the step as a remainder of the loop's length would jump
  // from the lead straight into the loop whenever the lead is longer than the loop.)
  return index + 1 < length ? index + 1 : outOfLoop;
}

}  // namespace lark::features
