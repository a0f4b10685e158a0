// The looks of product cards. A card's price button bears the card's name: tests tap "ShopScreen/Coin1".
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "kit/theme.h"
#include "services/shop/shop_item.h"

namespace lark::services {

enum class CardShape {
  Tile,    // Upright; three fit side by side. Without a picture it shows the boosters.
  Strip,   // One low line.
  Bundle,  // Coins beside whatever else comes with them.
  Banner,  // A lower bundle, to stand under a pop-up.
};

struct CardLook {
  CardShape shape = CardShape::Tile;
  std::string title;
  Sprite picture;
  kit::Tone tone = kit::Tone::Blue;
  std::string tag;   // A sticker, such as "Popular".
  std::string note;  // A line of small print on a strip.
  float width = 0;   // Unless given, a third of kContentWidth for a tile and all of it for the others.
};

// Sizes the card's rectangle and fills it.
void BuildProductCard(ShopItem& card, const CardLook& look);

// `arguments` go to the constructor of a subclass.
template <class Item = ShopItem, class... Arguments>
Item& AddProductCard(UiParent parent, std::string name, const CardLook& look, Arguments... arguments) {
  Item& card = parent.node.AddChild(std::move(name)).Add<Item>(arguments...);
  BuildProductCard(card, look);
  return card;
}

}  // namespace lark::services
