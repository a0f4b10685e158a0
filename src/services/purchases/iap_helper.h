// The one way to buy a store product. The rewards are granted here, exactly once and whether or not the screen that
// asked still exists; the caller only shows the outcome.
//
//   IAPHelper::StartPurchase(IAPItemType::coin_1, "shop", Bind(&ShopItem::OnPurchaseComplete));
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "services/purchases/iap_track.h"

namespace lark::services {

class IAPHelper {
 public:
  using OnComplete = std::function<void(IAPResultType)>;

  // Start-up hook, and the initializer's item that it adds.
  static void AddToInitializer();
  static void Initialize(Action done);

  // ---- The catalogue; what these answer is good until the configured version changes ----

  static const IAPData& Data();
  // Every packed version: the store may deliver a product of one that is no longer in use.
  static const std::vector<IAPData>& AllData();
  static void ResetDataCache();
  // Null when the catalogue in use has none.
  static const IAPDataItem* FindItem(IAPItemType type);
  static const IAPDataItem* FindItem(std::string_view productId);
  // Throws when the catalogue lacks the product.
  static const std::vector<RewardData>& GetRewards(IAPItemType type);
  static const std::string& GetActivePrefix() { return Data().androidIdPrefix; }

  // ---- Buying ----

  // "$4.99", or "---" while the store is not ready or does not know the product.
  static std::string GetPriceString(IAPItemType type);
  // Answers once: inside the call when the purchase cannot start, else with the store. The answer to a pending
  // purchase can be long in coming, so keep no button waiting for it.
  static void StartPurchase(IAPItemType type, const std::string& source, OnComplete onComplete = {},
                            Parameters additionalParameters = {});
  static int GetPurchaseCountForItem(IAPItemType type);

  // Raised after the grant and before the caller's answer; for a purchase of an earlier run, during start-up.
  static Event<const IAPTrack&>& OnItemBought();
  static void TriggerOnItemBought(const IAPTrack& track) { OnItemBought().RaiseGuarded(track); }
};

}  // namespace lark::services
