// The shop from the menu, and the screens that follow a purchase.
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "features/shop/shop_screen.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "services/ads/skip_ad_ticket_adapter.h"
#include "services/purchases/iap_helper.h"
#include "services/shop/in_game_special_offer_screen.h"
#include "services/shop/shop_helper.h"
#include "services/shop/shop_item.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using Names = std::vector<std::string>;

// The helpers look the shop up afresh on each call, so they work across closings and relaunches
// but need it open at that moment.
class ShopTest : public test::MenuTest {
 protected:
  static features::ShopScreen& Shop() {
    return dynamic_cast<features::ShopScreen&>(*ScreenManager::FindOpen(ScreenType::ShopScreen));
  }

  // Scrolls the card into reach and gives the scrolling a second before pressing. The screen that
  // tells the outcome is left open for the caller to check and dismiss.
  void Buy(ShopItemType card) {
    Shop().ScrollTo({card});
    Wait(1);
    Press("ShopScreen/" + EnumName(card));
    Press("TestStore/Buy");
  }

  // A card counts as shown only if its parents are active too, so one in a hidden section does
  // not. Cards are found by node name, which is the name of their enum value.
  static bool IsShown(ShopItemType type) {
    return std::ranges::any_of(Shop().GetNode().FindAllInChildren<ShopItem>(), [&](const ShopItem* card) {
      return card->GetNode().name == EnumName(type) && card->GetNode().IsActiveInHierarchy();
    });
  }
};

TEST_F(ShopTest, EveryCardIsListedPricedAndWithinReach) {
  SetConfig("Energy_IsEnabled", "true");
  SetConfig("Energy_IsCoinPurchaseScreenEnabled", "false");
  OpenMenu();
  Press("Menu/Shop");
  const std::vector<ShopItemType> listed = ShopHelper::GetListedItems();
  for (ShopItem* card : Shop().GetNode().FindAllInChildren<ShopItem>()) {
    const ShopItemType type = ParseEnum<ShopItemType>(card->GetNode().name).value();
    SCOPED_TRACE(EnumName(type));
    // Exactly one entry is wanted, so a card missing from the list fails just as a duplicate does.
    // Hidden cards are checked as well, before the next line skips them.
    EXPECT_EQ(std::ranges::count(listed, type), 1);
    if (!card->button || !IsShown(type)) continue;
    Shop().ScrollTo({type});
    Wait(0.9f);
    EXPECT_TRUE(CanTap("ShopScreen/" + EnumName(type)));
    EXPECT_TRUE(Shows(IAPHelper::GetPriceString(ShopHelper::TryGetIAPType(type).value())));
  }
  EXPECT_FALSE(Shows("---"));
  EXPECT_FALSE(IsShown(ShopItemType::StarterPack2));
  EXPECT_TRUE(IsShown(ShopItemType::EnergyBundle1));
  for (const ShopItemType offer : ShopHelper::GetSpecialOfferItems()) EXPECT_TRUE(ShopHelper::TryGetIAPType(offer));

  auto& scroll = *Shop().GetNode().FindInChildren<ScrollView>();
  for (int page = 0; page < 5; ++page) {
    // The five pages lie at 0, 0.25, 0.5, 0.75 and 1, so the pictures include both ends.
    scroll.SetNormalizedPosition(static_cast<float>(page) / 4);
    Step();
    Snapshot("shop_" + std::to_string(page));
  }
}

TEST_F(ShopTest, TheWheelScrollsTheWholePageOverEveryCard) {
  OpenMenu();
  Press("Menu/Shop");
  auto& scroll = *Shop().GetNode().FindInChildren<ScrollView>();
  // The limit of 100 notches ends the loop if some card keeps the wheel from the page; the check
  // below then fails. The pointer stays in place while the cards pass beneath it.
  for (int notch = 0; notch < 100 && scroll.NormalizedPosition() < 1; ++notch) {
    Input::Queue(Wheel{Canvas::WorldToScreen({0, 0}), -1});
    Step();
  }
  EXPECT_EQ(scroll.NormalizedPosition(), 1);
}

TEST_F(ShopTest, EachOutcomeOfAPurchaseIsToldAsItIs) {
  OpenMenu();
  Press("Menu/Shop");
  Press("ShopScreen/Coin2");
  Press("TestStore/Cancel");
  EXPECT_TRUE(Shows("Your purchase has failed!"));
  Snapshot("purchase_failed");
  Press("PurchaseFail/Continue");

  // The outcome stays in force for both purchases that follow, until it is set back to asking
  // further down.
  Service("billing", {{"outcome", "defer"}});
  Press("ShopScreen/Coin2");
  EXPECT_TRUE(Shows("Your purchase is pending!"));
  Snapshot("purchase_pending");
  Press("PurchaseSuccess/Continue");
  Press("ShopScreen/Coin1");  // Two are then declined at once.
  Service("billing", {{"approve_pending", false}});
  Settle();
  EXPECT_FALSE(Shows("pending"));
  Press("PurchaseFail/Continue");
  // Neither the cancelled purchase nor the two declined ones may have added coins.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(Currency1), 2000);

  Service("billing", {{"outcome", "ask"}});
  Buy(ShopItemType::Coin1);
  EXPECT_TRUE(Shows("Your purchase is successful!"));
  Snapshot("purchase_success");
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("5000"));
  EXPECT_EQ(State().screens, Names{"ShopScreen"});
}

TEST_F(ShopTest, EachOpeningHasItsOwnCardsSourceAndScrollPosition) {
  OpenMenu();
  // This callback belongs to the first opening alone. The purchases made further down, after the
  // shop has been reopened, must not reach it.
  ShopHelper::OpenForCoins("test", [] { ADD_FAILURE() << "a later opening's purchase"; });
  EXPECT_FALSE(IsShown(ShopItemType::BoosterPack1));
  Press("ShopScreen/Close");

  Press("Menu/Tickets");
  Wait(0.5f);
  // No scrolling is done by the test here: opening from the ticket counter has to bring the ticket
  // card into reach.
  EXPECT_TRUE(CanTap("ShopScreen/SkipAdTicket1"));
  Press("ShopScreen/Close");

  Press("Menu/Coins");
  EXPECT_TRUE(CanTap("ShopScreen/Coin1"));
  Buy(ShopItemType::BoosterPack1);
  Press("PurchaseSuccess/Continue");
  // The source is that of the latest opening, not the "test" given to the first.
  EXPECT_EQ(TakeEventsNamed("purchase_approved").at(0).at("purchase_source"), "menu_coin_hud");

  Buy(ShopItemType::OnlyNoAds);
  Press("PurchaseSuccess/Continue");
  EXPECT_FALSE(IsShown(ShopItemType::OnlyNoAds) || Shows("No Ads"));
}

TEST_F(ShopTest, AnEnergyBundleClosesTheShopOnlyWhenItIsOpen) {
  SetConfig("Energy_IsEnabled", "true");
  SetConfig("Energy_IsCoinPurchaseScreenEnabled", "false");
  OpenMenu();
  int closings = 0;
  // The comparison adds 1 for the shop and 0 for any other screen, so closing the purchase's own
  // screens doesn't count.
  ScreenManager::OnScreenClosed().Subscribe(Owner::App(),
                                            [&](ScreenType type) { closings += type == ScreenType::ShopScreen; });
  ShopScreenParameters parameters;
  parameters.hideScreenAfterPurchase = true;
  // The shop closes itself after the purchase, and this callback must stay silent then.
  parameters.onScreenClosed = [] { ADD_FAILURE() << "the player did not close it"; };
  ScreenManager::ShowScreen(ScreenType::ShopScreen, parameters);
  Buy(ShopItemType::EnergyBundle1);
  Press("PurchaseSuccess/Continue");
  EXPECT_EQ(State().screens, Names{});

  // Bought without the shop, the second bundle must not trigger another closing, so the count
  // stays at 1.
  IAPHelper::StartPurchase(IAPItemType::energy_bundle_2, "test");
  Settle();
  Press("TestStore/Buy");
  EXPECT_EQ(closings, 1);
}

TEST_F(ShopTest, SwitchedOffItHasNoButtonAndDoesNotOpen) {
  SetConfig("ShopEnabled", "false");
  OpenMenu();
  EXPECT_FALSE(CanTap("Menu/Shop"));
  // The coin counter can still be pressed but opens nothing, and the Play button must remain
  // within reach afterwards.
  Press("Menu/Coins");
  EXPECT_EQ(State().screens, Names{});
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(ShopTest, AFreeChestHasItsBadgeAndItsPlace) {
  OpenMenu();
  // The three conditions all answer yes, and the last function puts a node named "Chest" into the
  // slot it is given, which is what the check looks for. The shop opened from the life counter
  // must still leave it out.
  FreeChestAdapter::Get() = {[] { return true; }, [] { return true; }, [] { return true; },
                             [](Node& slot) { AddRect(slot, "Chest", {}); }};
  const auto offersChest = [] {
    const auto rects = Shop().GetNode().FindAllInChildren<RectTransform>();
    return std::ranges::any_of(rects, [](auto* r) { return r->GetNode().name == "Chest" && r->IsActiveAndEnabled(); });
  };
  Press("Menu/Shop");
  EXPECT_TRUE(offersChest());
  Press("ShopScreen/Close");
  EXPECT_TRUE(Shows("Free"));
  ShopHelper::Open("life_hud");
  EXPECT_FALSE(offersChest());
}

TEST_F(ShopTest, TheFreeTicketFliesToTheCounterWhileTheShopWaitsAndIsGivenOnce) {
  using enum ShopItemType;
  EndIntroductions();
  SetPref("IsRated", 1);
  // One level below the threshold the free ticket must be absent; the relaunch at the threshold
  // itself must offer it.
  OpenMenu(SkipAdTicketAdapter::kFreeStartLevel - 1);
  Press("Menu/Shop");
  EXPECT_FALSE(IsShown(FreeSkipAdTicket));
  Quit();

  OpenMenu(SkipAdTicketAdapter::kFreeStartLevel);
  Press("Menu/Shop");
  Shop().ScrollTo({FreeSkipAdTicket});
  Wait(1);
  Snapshot("free_ticket");
  // A tap and a single step leave the ticket still in flight. The stored count is already 1 while
  // the delayed one is 0, and the shop can't be closed until the ticket arrives and both agree.
  Tap("ShopScreen/FreeSkipAd");
  Step();
  EXPECT_EQ(InventoryHelper::GetInventoryItem(SkipAdTicket), 1);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(SkipAdTicket, /*isDelayed=*/true), 0);
  EXPECT_FALSE(CanTap("ShopScreen/Close"));
  Wait(1.5f);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(SkipAdTicket, /*isDelayed=*/true), 1);
  EXPECT_TRUE(CanTap("ShopScreen/Close"));
  EXPECT_FALSE(IsShown(FreeSkipAdTicket));
  EXPECT_EQ(TakeEventsNamed("inventory_gain").back().at("source"), "shop_free_skip_ad");
  Press("ShopScreen/Close");
  // The shop is reopened to show that the offer stays gone rather than being hidden only until the
  // next opening.
  Press("Menu/Shop");
  EXPECT_FALSE(IsShown(FreeSkipAdTicket));
}

TEST_F(ShopTest, TheInGameOfferSellsNoAdsAndCloses) {
  OpenMenu();
  // The screen type is defined here, before it is shown, so the test doesn't depend on the menu
  // having done so.
  ScreenManager::Define<InGameSpecialOfferScreen>(ScreenType::SpecialOffer1);
  ScreenManager::ShowScreen(ScreenType::SpecialOffer1);
  Settle();
  Snapshot("in_game_offer");
  Press("SpecialOffer1/Buy");
  Press("TestStore/Buy");
  Press("PurchaseSuccess/Continue");
  EXPECT_EQ(TakeEventsNamed("purchase_approved").at(0).at("purchase_source"), "banner_close_in_game");
  EXPECT_EQ(InventoryHelper::GetInventoryItem(NoAds), 1);
  EXPECT_EQ(State().screens, Names{});
}

}  // namespace
}  // namespace lark::services
