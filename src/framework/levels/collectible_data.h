#pragma once

namespace lark::inline framework {

enum class CollectibleType { Trophy = 0, StarCollection = 1, SeasonalEvent = 2, GoldenPass = 3 };

// Something for an event's tally that a won level brings.
struct CollectibleData {
  CollectibleType collectibleType = CollectibleType::Trophy;
  int amount = 0;
  bool canBeMultiplied = false;

  bool operator==(const CollectibleData&) const = default;
};

}  // namespace lark::inline framework
