/*
 * Offers a product in a popup during play. Build lays out the popup and its card once, and Prepare
 * then fills the card with the product to sell, so Build has to come first.
 */
#include "services/shop/in_game_special_offer_screen.h"

#include "kit/kit.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/product_cards.h"
#include "services/shop/shop_helper.h"

namespace lark::services {

void InGameSpecialOfferScreen::Build(Node& root) {
  auto& popup = kit::Popup(root, "Remove Ads", Bind(&OnCompleteScreen::Finish));
  kit::Hero(popup.body, "icons/no_ads");
  kit::Paragraph(popup.body, "No banners, no ad breaks");
  _card =
      &AddProductCard(popup.stack, "Buy", {CardShape::Banner, "No Ads Bundle", "rewards/coins_3", kit::Tone::Orange});
}

void InGameSpecialOfferScreen::Prepare(const BaseScreenParameters& parameters) {
  OnCompleteScreen::Prepare(parameters);
  // Looked up at each showing, with special_offer_1 standing in when the shop has no product for
  // that slot.
  const IAPItemType product =
      ShopHelper::TryGetIAPType(ShopItemType::SpecialOffer1).value_or(IAPItemType::special_offer_1);
  _card->Prepare(product, "banner_close_in_game", Closer());
}

}  // namespace lark::services
