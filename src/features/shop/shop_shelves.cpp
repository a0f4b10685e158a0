/*
 * Builds the shop's shelves from top to bottom and returns them with each card's type.
 * BuildShopShelves leads one ShelfBuilder through the Add functions: a Shelf call opens a shelf,
 * and the cards that follow go there until the next one. The builder carries the current tone and
 * the node that receives cards, so the order of calls is the layout. Every card is built here,
 * whether or not it will be shown; the screen uses the returned pointers to show, hide and find
 * them.
 */
#include "features/shop/shop_shelves.h"

#include "engine/core/enum_names.h"
#include "features/energy/energy_shop_item.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/kit.h"
#include "services/shop/free_skip_ad_shop_item.h"
#include "services/shop/product_cards.h"
#include "services/shop/shop_helper.h"
#include "services/special_offers/special_offer_looks.h"
#include "services/special_offers/special_offer_shop_item.h"
#include "services/subscriptions/subscription_screens.h"

namespace lark::features {

using namespace services;
namespace {

using enum services::CardShape;
using enum services::ShopItemType;
using kit::Tone;

// Grid and TileWidth share this gap so that they agree. Were the content 1000 wide, four tiles
// would leave three gaps, and each would be (1000 - 72) / 4 = 232 wide.
constexpr float kTileGap = 24;

// The width of each of so many tiles in a line.
constexpr float TileWidth(float count) { return (kit::kContentWidth - kTileGap * (count - 1)) / count; }

// Shelf has to be called before anything else: until then there is no node to put cards on and no
// shelf to list them under.
class ShelfBuilder {
 public:
  explicit ShelfBuilder(Node& column) : _column(column) {}

  void Shelf(std::string heading, Tone tone) {
    _tone = tone;
    // This also ends the grid of the shelf before, as cards go to the new column from here on.
    _cards = &kit::Column(_column, {.spacing = 40}).GetNode();
    kit::Ribbon(*_cards, std::move(heading), tone, {.size = {860, 150}});
    // The shelf is listed by its column and not by a grid inside it, so hiding it takes the
    // heading along.
    result.shelves.push_back({.node = _cards});
  }

  // The cards that follow, to the end of the shelf, stand so many to a line.
  void Grid(int columns) { _cards = &AddGrid(*_cards, columns, {.spacing = kTileGap}).GetNode(); }

  // A card with rules of its own is a subclass of ShopItem.
  template <class Item = ShopItem, class... Arguments>
  void Card(services::ShopItemType type, services::CardLook look, Arguments... arguments) {
    // Bundles keep the colour they are given; any other card takes the shelf's, even if its look
    // names one.
    if (look.shape != Bundle) look.tone = _tone;
    List(type, AddProductCard<Item>(*_cards, EnumName(type), look, arguments...));
  }

  // A card that builds its own looks.
  template <class Item>
  void Own(services::ShopItemType type) {
    List(type, Item::Add(*_cards, EnumName(type)));
  }

  void TicketInformation() {
    auto& plate = kit::Plate(*_cards, Tone::White, {.size = {kit::kContentWidth, 250}}, {.shadow = true});
    AddText(plate, "A ticket gets you the reward of an ad without watching it.",
            kit::Wrapped(kit::Plain(50, kit::kInk, TextAlign::Left)), Stretch({44, 20, 370, 36}));
    auto& counter = kit::Counter(plate, "Tickets", "icons/ticket", {}, {.anchor = Anchor::Right, .at = {-40, 8}});
    InventoryHelper::RegisterTracker(counter, InventoryItemType::SkipAdTicket,
                                     [&counter](int tickets) { counter.SetValue(tickets); });
    // ShopScreen::TicketTargetRect hands this out as a reference, so the shop has to include this
    // plate.
    result.ticketTargetRect = &counter.icon.GetRect();
    plate.GetNode().name = EnumName(SkipAdInfo);
    // The plate is listed like a card so that the screen can show, hide and scroll to it by its
    // type.
    List(SkipAdInfo, plate.GetNode().Add<ShopItem>());
  }

  ShopShelves result;

 private:
  // FindCard returns the first match, so each type should be listed once; it would not reach a
  // second card.
  void List(services::ShopItemType type, ShopItem& card) { result.shelves.back().cards.push_back({type, &card}); }

  Node& _column;
  Node* _cards = nullptr;
  Tone _tone{};
};

// Each card shows itself only while its step is on offer, so at most two of them stand here.
void AddSpecialOffers(ShelfBuilder& shop) {
  shop.Shelf("Special Offers", Tone::Orange);
  for (int step = 0; step < services::SpecialOfferHelper::kStepCount; ++step) {
    // A step without an entry makes at() throw, so the map has to cover every step below
    // kStepCount.
    const services::ShopItemType type = services::ShopHelper::kSpecialOfferMap.at(step);
    const services::SpecialOfferLook look =
        services::SpecialOfferLook::Of(services::SpecialOfferHelper::ProductOfStep(step));
    shop.Card<services::SpecialOfferShopItem>(type, {Bundle, look.title, look.picture, Tone::Orange, look.stamp}, step);
  }
}

void AddCoins(ShelfBuilder& shop) {
  shop.Shelf("Coins", Tone::Gold);
  shop.Grid(3);
  shop.Card(Coin1, {.picture = "rewards/coins_1"});
  shop.Card(Coin2, {.picture = "rewards/coins_2"});
  shop.Card(Coin3, {.picture = "rewards/coins_3"});
  shop.Card(Coin4, {.picture = "rewards/coins_4"});
  shop.Card(Coin5, {.picture = "rewards/coins_5"});
  shop.Card(Coin6, {.picture = "rewards/coins_6", .tag = "Best Value"});
}

void AddBundles(ShelfBuilder& shop) {
  shop.Shelf("Bundles", Tone::Purple);
  shop.Card(StarterPack, {Bundle, "Starter Pack", "rewards/coins_3", Tone::Blue});
  // It looks like the card before but has a type of its own, so the screen binds and shows the two
  // separately.
  shop.Card(StarterPack2, {Bundle, "Starter Pack", "rewards/coins_3", Tone::Blue});
  shop.Card(MasterPack, {Bundle, "Master Pack", "rewards/coins_4", Tone::Teal});
  shop.Card(MegaPack, {Bundle, "Mega Pack", "rewards/chest_wood_open", Tone::Orange});
  shop.Card(EpicPack, {Bundle, "Epic Pack", "rewards/chest_blue_open", Tone::Purple});
  shop.Card(GiantPack, {Bundle, "Giant Pack", "rewards/chest_purple_open", Tone::Red});
  shop.Card(LegendaryPack, {Bundle, "Legendary Pack", "rewards/coins_6", Tone::Gold, "Best Value"});
}

void AddSupplies(ShelfBuilder& shop) {
  shop.Shelf("Boosters", Tone::Blue);
  shop.Grid(3);
  shop.Card(BoosterPack1, {.title = "Small"});
  shop.Card(BoosterPack2, {.title = "Medium"});
  shop.Card(BoosterPack3, {.title = "Large"});

  shop.Shelf("Unlimited Lives", Tone::Red);
  shop.Grid(2);
  // The 2 repeats the column count given to Grid; the two have to change together.
  shop.Card(UnlimitedLife1Hr, {.picture = "icons/heart_unlimited", .width = TileWidth(2)});
  shop.Card(UnlimitedLife24Hrs, {.picture = "icons/heart_unlimited", .width = TileWidth(2)});

  shop.Shelf("Energy", Tone::Teal);
  shop.Grid(3);
  constexpr auto kBoughtHere = features::EnergyClaimSource::IAPShop;
  shop.Card<features::EnergyShopItem>(EnergyBundle1, {.picture = "rewards/energy_1"}, kBoughtHere, 0.3f);
  shop.Card<features::EnergyShopItem>(EnergyBundle2, {.picture = "rewards/energy_2"}, kBoughtHere, 0.6f);
  shop.Card<features::EnergyShopItem>(EnergyBundle3, {.picture = "rewards/energy_3"}, kBoughtHere, 0.9f);
}

void AddAdFree(ShelfBuilder& shop) {
  shop.Shelf("Membership", Tone::Orange);
  // This card makes its own looks, so the shelf's tone does not reach it.
  shop.Own<services::SubscriptionShopItem>(LimitedSub);

  shop.Shelf("No Ads", Tone::Purple);
  shop.Card(OnlyNoAds,
            {.shape = Strip, .title = "Remove Ads", .picture = "icons/no_ads", .note = "No banners or ad breaks"});

  shop.Shelf("Skip-Ad Tickets", Tone::Orange);
  // The plate and the free ticket come before Grid(4), so they stand in the shelf's column; after
  // it they would become tiles among the tickets.
  shop.TicketInformation();
  shop.Own<services::FreeSkipAdShopItem>(FreeSkipAdTicket);
  shop.Grid(4);
  shop.Card(SkipAdTicket1, {.picture = "icons/ticket", .width = TileWidth(4)});
  for (const services::ShopItemType type : {SkipAdTicket2, SkipAdTicket3, SkipAdTicket4}) {
    shop.Card(type, {.picture = "rewards/ticket_pack", .width = TileWidth(4)});
  }

  shop.Shelf("Tickets and Coins", Tone::Orange);
  for (const services::ShopItemType type :
       {SkipAdSpecialOffer1, SkipAdSpecialOffer2, SkipAdSpecialOffer3, SkipAdSpecialOffer4, SkipAdSpecialOffer5}) {
    // Without a Grid call, the strips stand one under another.
    shop.Card(type, {.shape = Strip, .picture = "rewards/ticket_pack"});
  }
}

}  // namespace

// Offers lead, and coins come early, since most players are here for lack of them.
ShopShelves BuildShopShelves(Node& column) {
  ShelfBuilder shop(column);
  AddSpecialOffers(shop);
  AddCoins(shop);
  AddBundles(shop);
  AddSupplies(shop);
  AddAdFree(shop);
  // The result is a member of a local, which a plain return would copy. Its pointers stay good
  // after the builder is gone, since the nodes hang under the column.
  return std::move(shop.result);
}

}  // namespace lark::features
