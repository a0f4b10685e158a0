/*
 * Ties a card's visibility to the list of offers that the helper allows for the shop's source, and
 * tells the helper when the card's step has been bought.
 */
#include "services/special_offers/special_offer_shop_item.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "services/purchases/iap_track.h"
#include "services/shop/shop_helper.h"
#include "services/shop/shop_stage.h"

namespace lark::services {

void SpecialOfferShopItem::Prepare(IAPItemType product, std::string purchaseSource, Action onComplete,
                                   Action /*onHide*/) {
  ShopItem::Prepare(product, std::move(purchaseSource), std::move(onComplete));
  UpdateActivity();
  // Prepare can run again on the same card, so the earlier subscription goes first and one update
  // still calls UpdateActivity once.
  SpecialOfferHelper::OnSpecialOfferUpdate().Unsubscribe(this, &SpecialOfferShopItem::UpdateActivity);
  SpecialOfferHelper::OnSpecialOfferUpdate().Subscribe(this, &SpecialOfferShopItem::UpdateActivity);
}

void SpecialOfferShopItem::UpdateActivity() {
  const ShopStage* shop = GetNode().FindInParents<ShopStage>();
  const std::string source = shop ? shop->Source() : "";
  // The two marks are looked for independently and anywhere in the source, so a source holding
  // both sets both flags.
  const bool isEgo = source.find("ego_") != std::string::npos;
  const bool onlyWithLife = source.find("life_") != std::string::npos;
  const std::vector<ShopItemType> shown = SpecialOfferHelper::GetBundleSpecialOffersToShow(isEgo, onlyWithLife);
  GetNode().SetActive(std::ranges::count(shown, ShopHelper::kSpecialOfferMap.at(_step)) > 0);
}

void SpecialOfferShopItem::OnPurchaseComplete(IAPResultType result) {
  ShopItem::OnPurchaseComplete(result);
  // Only a success counts the step as bought; after any other result the offer stays as it was.
  if (result == IAPResultType::Success) SpecialOfferHelper::SpecialOfferBought(_type, _step);
}

}  // namespace lark::services
