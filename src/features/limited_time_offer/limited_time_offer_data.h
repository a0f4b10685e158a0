// The limited-time offer's designer data and its stored record.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "framework/inventory/reward_data.h"

namespace lark::features {

enum class LimitedTimeOfferBundleRarity { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

struct LimitedTimeOfferBundle {
  // Above 0: offered, and revealed by the card turned in that place (1 first). Below 0: shown only as a card that was
  // passed by. 0: never shown.
  int rewardOrder = 0;
  LimitedTimeOfferBundleRarity rarity = LimitedTimeOfferBundleRarity::Common;
  std::vector<RewardData> rewards;
};

// A bundle's place in the list is its index, which is also the place of its card.
struct LimitedTimeOfferRewards {
  std::vector<LimitedTimeOfferBundle> bundles;
};

// Throws on data that does not fit.
LimitedTimeOfferRewards ParseLimitedTimeOfferRewards(const Json& data);

struct LimitedTimeOfferNotificationData {
  std::string title, description;
};

// One run of the offer as the player has met it. `eventStartTime` names the run.
struct LimitedTimeOfferPersistedData {
  std::vector<int> openedCardIndices;    // The places of the cards turned, in turning order.
  std::vector<int> boughtBundleIndices;  // In buying order.
  int eventStartTime = 0;
  bool isContinueClicked = false;
};

Json ToJson(const LimitedTimeOfferPersistedData& data);
// A null list reads as empty. Throws on a record of another shape.
LimitedTimeOfferPersistedData ParseLimitedTimeOfferPersistedData(const Json& json);

}  // namespace lark::features
