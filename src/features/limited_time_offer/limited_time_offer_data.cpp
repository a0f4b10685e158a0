/*
 * Turns the offer's JSON into structs and its stored record back and forth. Designer data must be
 * complete, while a record may lack fields and gets defaults for them.
 */
#include "features/limited_time_offer/limited_time_offer_data.h"

#include "engine/core/error.h"

namespace lark::features {
namespace {

std::vector<int> ReadList(const Json& json, const char* key) {
  // A missing key and a null both give an empty list; a value of another type makes get throw.
  const auto found = json.find(key);
  if (found == json.end() || found->is_null()) return {};
  return found->get<std::vector<int>>();
}

}  // namespace

LimitedTimeOfferRewards ParseLimitedTimeOfferRewards(const Json& data) {
  LimitedTimeOfferRewards result;
  for (const Json& bundle : data.at("Bundles")) {
    const int rarity = bundle.at("Rarity");
    // Checked before the cast, because a number such as 4 would become a rarity that has no name
    // and match no case later.
    Require(rarity >= 0 && rarity <= static_cast<int>(LimitedTimeOfferBundleRarity::Legendary),
            "A bundle has the rarity {}", rarity);
    LimitedTimeOfferBundle& parsed = result.bundles.emplace_back();
    parsed.rewardOrder = bundle.at("RewardOrder");
    parsed.rarity = static_cast<LimitedTimeOfferBundleRarity>(rarity);
    for (const Json& reward : bundle.at("Rewards")) parsed.rewards.push_back({reward.at("Type"), reward.at("Amount")});
  }
  return result;
}

Json ToJson(const LimitedTimeOfferPersistedData& data) {
  // These keys must stay the same as those read below, or records already stored would come back
  // with defaults.
  return {{"OpenedCardIndices", data.openedCardIndices},
          {"BoughtBundleIndices", data.boughtBundleIndices},
          {"EventStartTime", data.eventStartTime},
          {"IsContinueClicked", data.isContinueClicked}};
}

LimitedTimeOfferPersistedData ParseLimitedTimeOfferPersistedData(const Json& json) {
  Require(json.is_object(), "The limited-time offer's record is not an object");
  // The defaults of `value` stand in for a missing key only, whereas ReadList also accepts null.
  return {.openedCardIndices = ReadList(json, "OpenedCardIndices"),
          .boughtBundleIndices = ReadList(json, "BoughtBundleIndices"),
          .eventStartTime = json.value("EventStartTime", 0),
          .isContinueClicked = json.value("IsContinueClicked", false)};
}

}  // namespace lark::features
