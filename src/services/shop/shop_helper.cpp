/*
 * Opens the shop and answers which cards it has and what they sell. Both ways of opening end in
 * Show, which packs the source, the completion and the hidden cards into the screen's parameters.
 * The map from cards to products is read from a data file and kept in run state until the
 * configured index changes, while the list of cards is put together at each call. The groups of
 * cards are fixed here in code.
 */
#include "services/shop/shop_helper.h"

#include "engine/core/app_run.h"
#include "engine/core/assets.h"
#include "engine/core/enum_json.h"
#include "framework/config/config_keys.h"
#include "framework/content/data_assets.h"
#include "framework/screens/screen_manager.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_screen_parameters.h"

namespace lark::services {
namespace {

using enum ShopItemType;

struct State {
  ShopMap shopMap;
  // Empty until the first load, so it differs from any configured index, 0 included.
  std::optional<int> shopDataIndex;
};

void Show(std::string source, Action onPurchaseComplete, std::vector<ShopItemType> hidden) {
  ShopScreenParameters parameters;
  parameters.source = std::move(source);
  // This has to be read before the next line moves the action away.
  parameters.hideScreenAfterPurchase = static_cast<bool>(onPurchaseComplete);
  parameters.onPurchaseComplete = std::move(onPurchaseComplete);
  parameters.shouldHideItems = std::move(hidden);
  ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
}

}  // namespace

ShopMap ParseShopMap(const Json& data, std::string_view assetName) {
  ShopMap map;
  for (const Json& entry : data.at("shopMapEntries")) {
    const auto type = ReadEnum<ShopItemType>(entry.at("shopItemType"));
    const auto product = ReadEnum<IAPItemType>(entry.at("iapItemType"));
    // emplace leaves an existing entry alone and answers false, which is how a repeated card is
    // noticed. Two cards may share one product.
    Require(map.emplace(type, product).second, "Duplicate shop item type {} on {}", EnumName(type), assetName);
  }
  return map;
}

bool ShopHelper::IsEnabled() { return ConfigSystem::GetBool(ConfigKeys::ShopEnabled); }

void ShopHelper::Open(std::string source, Action onPurchaseComplete) {
  Show(std::move(source), std::move(onPurchaseComplete), {});
}

void ShopHelper::OpenForCoins(std::string source, Action onPurchaseComplete) {
  std::vector<ShopItemType> hidden;
  // The no-ads group is SpecialOffer1, so that step of the offer track is hidden too. The ticket
  // group also takes the info card and the free ticket with it.
  for (const auto& group : {GetBoosterItems(), GetNoAdsItems(), GetSkipAdTicketItems(), GetSkipAdSpecialOfferItems(),
                            GetSubscriptionItems()}) {
    hidden.insert(hidden.end(), group.begin(), group.end());
  }
  Show(std::move(source), std::move(onPurchaseComplete), std::move(hidden));
}

// The reference leads into the run state, and a later call replaces the map's contents if the
// index has changed. Don't keep iterators or entries across such a change.
const ShopMap& ShopHelper::GetShopMap() {
  State& state = RunState<State>();
  const int index = ConfigSystem::GetInt(ConfigKeys::ShopData);
  if (state.shopDataIndex != index) {
    const std::string name = fmt::format("ShopMapData{}", index);
    const std::optional<std::string> text = Assets::TryRead("data/Shop/" + name + ".json");
    Require(text, "{} is null", name);
    // Map and index are replaced together after parsing. If parsing throws, the old pair stays and
    // the next call tries again.
    state = {ParseShopMap(Json::parse(*text), name), index};
  }
  return state.shopMap;
}

// A card without an entry in the map gives nullopt, which is no error.
std::optional<IAPItemType> ShopHelper::TryGetIAPType(ShopItemType type) {
  const ShopMap& map = GetShopMap();
  const auto found = map.find(type);
  return found == map.end() ? std::nullopt : std::optional(found->second);
}

// The cards come group by group in the order of the file, and repeated ones are kept.
std::vector<ShopItemType> ShopHelper::GetListedItems() {
  const auto data =
      DataAssets::GetJson(fmt::format("data/Shop/ShopData{}.json", ConfigSystem::GetInt(ConfigKeys::ShopData)));
  std::vector<ShopItemType> types;
  for (const Json& group : data->at("subLayouts")) {
    for (const Json& name : group.at("products")) types.push_back(ReadEnum<ShopItemType>(name));
  }
  return types;
}

std::vector<ShopItemType> ShopHelper::GetSpecialOfferItems() {
  return {kSpecialOfferMap.begin(), kSpecialOfferMap.end()};
}

std::vector<ShopItemType> ShopHelper::GetSkipAdSpecialOfferItems() {
  return {SkipAdSpecialOffer1, SkipAdSpecialOffer2, SkipAdSpecialOffer3, SkipAdSpecialOffer4, SkipAdSpecialOffer5};
}

std::vector<ShopItemType> ShopHelper::GetSkipAdTicketItems() {
  return {SkipAdTicket1, SkipAdTicket2, SkipAdTicket3, SkipAdTicket4, SkipAdInfo, FreeSkipAdTicket};
}

std::vector<ShopItemType> ShopHelper::GetBoosterItems() { return {BoosterPack1, BoosterPack2, BoosterPack3}; }
std::vector<ShopItemType> ShopHelper::GetNoAdsItems() { return {SpecialOffer1}; }
std::vector<ShopItemType> ShopHelper::GetSubscriptionItems() { return {LimitedSub}; }

bool ShopHelper::IsNotificationAvailable() { return FreeChestAdapter::Get().canGetFreeChest(); }

// Changes made through this reference replace the defaults for later callers. Unlike the other
// three, addPanel starts empty, and calling an empty std::function throws.
FreeChestAdapter& FreeChestAdapter::Get() { return RunState<FreeChestAdapter>(); }

}  // namespace lark::services
