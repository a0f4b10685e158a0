#pragma once

#include "features/energy/energy_types.h"
#include "services/shop/shop_item.h"

namespace lark::features {

// The card of a store bundle of energy, in the shop or on the bundle screen. The purchase grants the energy; the card
// has it fly to the bar.
class EnergyShopItem final : public services::ShopItem {
 public:
  // Cards that stand side by side pass rising delays, so that one glint runs across them all.
  EnergyShopItem(EnergyClaimSource source, float shineDelay) : _source(source), _shineDelay(shineDelay) {}

  // While energy is sold for coins, the shop has no bundles.
  void UpdateActivity() override;
  void OnPurchaseComplete(services::IAPResultType result) override;

  Action onBought;

 private:
  void OnCreate() override;

  EnergyClaimSource _source;
  float _shineDelay;
};

}  // namespace lark::features
