// The shop without its looks: how to open it, which store product each card sells, and the groups of cards that
// openers hide. The configuration value "ShopData" picks one pair of the files in assets/data/Shop.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "services/shop/shop_item_type.h"

namespace lark::inline engine {
class Node;
}

namespace lark::services {

enum class IAPItemType;

using ShopMap = std::map<ShopItemType, IAPItemType>;

// Throws for a card that is listed twice.
ShopMap ParseShopMap(const Json& data, std::string_view assetName);

class ShopHelper {
 public:
  // The card of each step of the special-offer track.
  static constexpr std::array kSpecialOfferMap{ShopItemType::SpecialOffer1, ShopItemType::SpecialOffer2,
                                               ShopItemType::SpecialOffer3, ShopItemType::SpecialOffer4,
                                               ShopItemType::SpecialOffer5, ShopItemType::SpecialOffer6,
                                               ShopItemType::SpecialOffer7};

  static bool IsEnabled();

  // With `onPurchaseComplete` the shop closes after one purchase, and then calls it.
  static void Open(std::string source, Action onPurchaseComplete = {});
  // The same for a player who is short of coins: boosters, no-ads, tickets and the subscription are left out.
  static void OpenForCoins(std::string source, Action onPurchaseComplete);

  static const ShopMap& GetShopMap();
  static std::optional<IAPItemType> TryGetIAPType(ShopItemType type);
  // The cards that are bound to their products.
  static std::vector<ShopItemType> GetListedItems();

  static std::vector<ShopItemType> GetSpecialOfferItems();
  static std::vector<ShopItemType> GetSkipAdSpecialOfferItems();
  static std::vector<ShopItemType> GetSkipAdTicketItems();
  static std::vector<ShopItemType> GetBoosterItems();
  static std::vector<ShopItemType> GetNoAdsItems();
  static std::vector<ShopItemType> GetSubscriptionItems();
  static bool IsInfoItem(ShopItemType type) { return type == ShopItemType::SkipAdInfo; }
  static bool CanShowItem(ShopItemType type) { return type != ShopItemType::StarterPack2; }

  // Something free is waiting in the shop.
  static bool IsNotificationAvailable();
};

// What the shop asks of the free chest, which replaces these from its start-up hook.
struct FreeChestAdapter {
  static FreeChestAdapter& Get();

  std::function<bool()> canGetFreeChest = [] { return false; };
  std::function<bool()> wasIntroShown = [] { return false; };
  // The chest exists for the player.
  std::function<bool()> isOffered = [] { return false; };
  // Adds the chest's panel to a column at the top of the shop, which is switched off wherever the chest is not offered.
  std::function<void(Node&)> addPanel;
};

}  // namespace lark::services
