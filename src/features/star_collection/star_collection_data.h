// The star collection's designer data and its stored record. Both are plain values read from JSON under their field
// names, so a tool or a test can build them without a running game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/inventory/reward_data.h"

namespace lark::features {

enum class EventLengthType { Day2 = 0, Day3 = 1 };

// One rung of the ladder. A chest (type 1 small, 2 medium, 3 big) holds every reward of the list; type 0 is a single
// reward shown as itself.
struct StepData {
  int chestType = 0;
  int target = 0;  // Stars from the end of the step before.
  std::vector<RewardData> reward;

  bool IsChest() const { return chestType != 0; }
  // Empty for a chest, else the first reward's text.
  std::string GetAmount() const;
};

struct EventData {
  std::vector<StepData> steps;  // Step 1 first.

  // Throws on malformed text, a negative target or a chest type outside 0-3.
  static EventData Parse(std::string_view text);
};

struct StarCollectionPersistedData {
  static constexpr int kNotYetOpen = 2147483647;

  int id = 0;  // 0: no event was started yet.
  EventLengthType eventLengthType = EventLengthType::Day2;
  int progress = 0;
  // The 1-based step at which the win-streak multiplier opened in this event; 0 when it was open from the start.
  int winStreakStartStep = kNotYetOpen;

  // Throws on malformed text or a length type outside 0-1.
  static StarCollectionPersistedData Parse(std::string_view text);
  std::string Dump() const;
  bool operator==(const StarCollectionPersistedData&) const = default;
};

}  // namespace lark::features
