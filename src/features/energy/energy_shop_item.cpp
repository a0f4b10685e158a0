/*
 * Adds three steps to the shared shop card: a glint on creation, hiding while bundles are not
 * sold, and, after a successful purchase, one flight to the bar for each energy reward.
 */
#include "features/energy/energy_shop_item.h"

#include "features/energy/energy_analytics.h"
#include "features/energy/energy_effects.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "services/purchases/iap_helper.h"

namespace lark::features {

using namespace services;

void EnergyShopItem::OnCreate() {
  constexpr Insets kPaperOfTile{14, 14, 14, 178};
  AddShine(*this, Stretch(kPaperOfTile), _shineDelay);
}

void EnergyShopItem::UpdateActivity() {
  // Switches the card off but never back on.
  if (!EnergyConfigHelper::AreBundlesSold()) GetNode().SetActive(false);
}

void EnergyShopItem::OnPurchaseComplete(services::IAPResultType result) {
  // The base class handles failed and cancelled results too, so it runs before the early return.
  ShopItem::OnPurchaseComplete(result);
  if (result != services::IAPResultType::Success) return;
  for (const RewardData& reward : services::IAPHelper::GetRewards(GetIAPType())) {
    if (reward.type != InventoryItemType::Energy) continue;
    EnergyManager::AddEnergyPendingAnimation({.amount = reward.amount, .source = _source});
  }
  EnergyAnalyticsHelper::CheckEnergyBarFull();
  Call(onBought);
}

}  // namespace lark::features
