// What stands in the shop, top to bottom. A new card is a line in shop_shelves.cpp, and one in each file of
// assets/data/Shop.
#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"
#include "services/shop/shop_item_type.h"

namespace lark::services {
class ShopItem;
}

namespace lark::features {

struct ShopItemTypePair {
  services::ShopItemType itemType;
  services::ShopItem* shopItem;
};

// A heading over some cards; it goes when the last of them does.
struct ShopShelf {
  Node* node;
  std::vector<ShopItemTypePair> cards;
};

struct ShopShelves {
  std::vector<ShopShelf> shelves;
  RectTransform* ticketTargetRect = nullptr;  // The count of tickets on their information card.
};

ShopShelves BuildShopShelves(Node& column);

}  // namespace lark::features
