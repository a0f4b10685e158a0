// The product catalogue, assets/data/IAPData/IAPData<version>.json: what each store product is called and what it
// grants. Prices are the store's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/inventory/reward_data.h"
#include "platform/billing.h"
#include "services/purchases/iap_item_type.h"

namespace lark::services {

enum class IAPDataItemProcessingType { InventoryReward = 0, Custom = 1 };

struct IAPDataItem {
  // The store's identifier.
  std::string GetNameWithPrefix() const { return idPrefix + androidName; }
  std::string GetPrefixlessName(bool isIOS = false) const;
  bool Grants(InventoryItemType type) const;

  std::string idPrefix;  // of its own catalogue, which need not be the one in use
  std::string androidName;
  std::string iOSName;
  IAPItemType enumValue{};
  IAPDataItemProcessingType processingType{};
  platform::ProductType productType{};
  std::vector<RewardData> rewards;
};

struct IAPData {
  // Throws when the asset is missing or malformed.
  static IAPData Load(std::string_view assetName);

  // The first match, or null.
  const IAPDataItem* FindItemWithType(IAPItemType type) const;
  const IAPDataItem* FindItemWithName(std::string_view productId) const;

  std::vector<IAPDataItem> items;
  std::string androidIdPrefix;
  std::string iOSIdPrefix;
};

}  // namespace lark::services
