// Where the purchase layer hands over to modules that may be absent. Each fills its own from its start-up hook.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/app_run.h"
#include "monetization/purchases/iap_track.h"

namespace lark::monetization {

// How products of the processing type Custom are granted. One without a processor acts through OnItemBought alone.
struct IAPCustomProcessors {
  static IAPCustomProcessors& Get() { return RunState<IAPCustomProcessors>(); }

  std::map<IAPItemType, std::function<void(bool)>> processors;
};

struct SubscriptionAdapter {
  static SubscriptionAdapter& Get() { return RunState<SubscriptionAdapter>(); }

  // After OnItemBought, for a product that is a subscription.
  std::function<void(IAPItemType, bool skipRewards, const IAPTrack&)> processSubscriptionPurchase;
  // Just before that, when the store already had a term of the product, which the new one replaces: the Unix time up
  // to which the old term has run, as the store last told it.
  std::function<void(IAPItemType, int ranUntil)> endSubscriptionTerm;
  // The subscriptions the store knows, running or ended, each with the Unix time up to which it has run: now, or its
  // expiry when that is earlier. It is called once a run, and not at all without a store: an empty list would end them.
  std::function<void(const std::vector<std::pair<IAPItemType, int>>&)> processSubscriptionsOnInit;
};

}  // namespace lark::monetization
