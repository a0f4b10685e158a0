// The rewards of a subscription: what it grants when it is bought, and what it grants again for every whole period
// it stays active. Each period's rewards are paid once the store says, at the start of a run, which subscriptions
// are still running, or when a new purchase of the product ends the term it held; they wait for the player on the
// menu's first reward screen.
//
// The store decides when a subscription ends. Once none that grants no-ads is left and nothing lasting granted it
// either, no-ads ends with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "framework/inventory/reward_data.h"
#include "monetization/purchases/iap_item_type.h"

namespace lark::monetization {

struct IAPTrack;

// The numbers are stored in the catalogue.
enum class RenewType { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

int GetPeriodSeconds(RenewType type);

struct SubscriptionReward {
  RenewType renewType = RenewType::Weekly;  // How often it is paid.
  RewardData rewardData;
};

struct SubscriptionDataItem {
  IAPItemType id{};
  RenewType renewType = RenewType::Monthly;
  std::vector<SubscriptionReward> rewards;

  // What a purchase brings: the weekly rewards, in catalogue order.
  std::vector<RewardData> WeeklyRewards() const;
};

struct SubscriptionData {
  std::vector<SubscriptionDataItem> items;

  // Throws when the product has no entry.
  const SubscriptionDataItem& Get(IAPItemType id) const;
};

// Throws on a malformed catalogue.
SubscriptionData ParseSubscriptionData(const Json& json);

struct HeldSubscription {
  IAPItemType id{};
  int startTime = 0;  // Unix seconds of its purchase
  std::string purchaseUuid;
};

struct SubscriptionPersistedData {
  int lastRewardCollectTime = 0;        // Unix seconds up to which the periods have been paid
  std::vector<HeldSubscription> items;  // one for each product
};

class SubscriptionHelper {
 public:
  // Start-up hook: takes the purchase layer's calls.
  static void Init();

  static const SubscriptionData& Data();

  static const SubscriptionPersistedData& GetPersistedData();
  // Written at once.
  static void SetPersistedData(SubscriptionPersistedData data);

  // For every bought subscription, after its catalogue rewards. A product is held once.
  static void ProcessSubscriptionPurchase(IAPItemType id, bool skipRewards, const IAPTrack& track);
  // The store has replaced the product's term with a new one, and the old one ran until this Unix time. Pays the
  // whole periods it ran for since the last payment, as the next start would have, and forgets it; they wait on the
  // menu's first reward screen. Nothing when the product is not held.
  static void EndTerm(IAPItemType id, int ranUntil);
  // The weekly rewards, granted delayed: the screen that shows them releases them.
  static void GiveSubscriptionRewardsOnPurchase(IAPItemType id);
  // The weekly rewards of the product, in catalogue order.
  static std::vector<RewardData> GetSubscriptionRewards(IAPItemType id);

  // Each entry: a subscription and the Unix time up to which it has run, which is before now once it has ended. Pays
  // the whole periods, counted from each purchase, that ended since the last payment, those of a subscription that has
  // ended included; then forgets the ended subscriptions and those that are not listed; and moves the payment time on
  // to now, never back.
  static void ProcessSubscriptionsOnInit(const std::vector<std::pair<IAPItemType, int>>& subscriptions);

  // Whether the menu offers a subscription after this win.
  static bool ShouldShowSubscriptionFlow();
  static bool IsSubscriptionLevel(int levelIndex);
  // Held, as far as the last word of the store goes.
  static bool HoldsSubscription(IAPItemType id);
};

}  // namespace lark::monetization
