#pragma once

#include <functional>
#include <string>

#include "framework/analytics/parameters.h"
#include "services/purchases/iap_data.h"

namespace lark::services {

// One purchase, from its start to the store's answer.
struct IAPTrack {
  std::string currentPurchaseUuid;
  std::string purchaseSource;
  platform::Product product;
  std::function<void(IAPResultType)> onPurchaseComplete;  // empty for a purchase begun in an earlier app run
  IAPDataItem boughtItem;
  bool isMockPurchase = false;  // made without the store; it is no revenue
  Parameters additionalParameters;
};

}  // namespace lark::services
