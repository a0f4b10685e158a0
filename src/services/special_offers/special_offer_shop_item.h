// A step of the special offers as a card in the shop. It shows itself only while its step is among the offers that the
// shop may show for the way it was opened, and decides again whenever a step is bought.
#pragma once

#include "services/shop/shop_item.h"
#include "services/special_offers/special_offer_helper.h"

namespace lark::services {

class SpecialOfferShopItem final : public ShopItem {
 public:
  explicit SpecialOfferShopItem(int step, SpecialOfferTrackType type = SpecialOfferTrackType::Normal)
      : _type(type), _step(step) {}

  void Prepare(IAPItemType product, std::string purchaseSource, Action onComplete = {}, Action onHide = {}) override;
  void UpdateActivity() override;
  void OnPurchaseComplete(IAPResultType result) override;

 private:
  SpecialOfferTrackType _type;
  int _step;
};

}  // namespace lark::services
