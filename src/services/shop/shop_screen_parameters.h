#pragma once

#include <string>
#include <vector>

#include "framework/screens/base_screen.h"
#include "services/shop/shop_item_type.h"

namespace lark::services {

// For ScreenType::ShopScreen; see also ShopHelper::Open.
struct ShopScreenParameters : BaseScreenParameters {
  // Becomes the source of every purchase, and may choose the card that the shop scrolls to.
  std::string source;
  // When the player leaves the success screen of a card's purchase.
  Action onPurchaseComplete;
  // Only when the player leaves by the close button.
  Action onScreenClosed;
  bool hideScreenAfterPurchase = false;
  std::vector<ShopItemType> shouldHideItems;
};

}  // namespace lark::services
