// The offers as a player meets them: the special offer after a win and in the shop, and the limited-time offer's cards
// from the menu's button to the last bundle bought.
#include <gmock/gmock.h>

#include "features/limited_time_offer/limited_time_offer_card.h"
#include "features/limited_time_offer/limited_time_offer_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "services/special_offers/special_offer_helper.h"
#include "support/win_test.h"

namespace lark {
namespace {

using features::LimitedTimeOfferCard;
using features::LimitedTimeOfferHelper;
using services::SpecialOfferHelper;

constexpr int kOfferRunning = 1'798'000'000;  // Within the packed run of the limited-time offer.

// The helpers drive the offers through their buttons, while the checks also read the saved offer
// state and the cards' nodes, because button names alone do not tell which bundle a card holds or
// where it lies.
class OffersTest : public test::WinTest {
 protected:
  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

  // It stops at the success screen's button without settling, because what follows differs: the
  // menu after a special offer, a reward screen after buying all bundles.
  void Buy(std::string_view button) {
    TapWhenReady(button);
    TapWhenReady("TestStore/Buy");
    TapWhenReady("PurchaseSuccess/Continue");
  }

  void OpenOffer() {
    TapWhenReady("Menu/LimitedTimeOffer");
    Wait(0.5f);
  }

  void AwaitContinue() {
    WaitUntil([this] { return CanTap("LimitedTimeOfferScreen/Continue"); }, "Continue");
  }

  // Where each bundle's card lies, for the cards that are shown.
  static std::map<int, Vec3> BundleCards() {
    std::map<int, Vec3> cards;
    BaseScreen* screen = ScreenManager::FindOpen(ScreenType::LimitedTimeOfferScreen);
    // A card that holds no bundle yet has a negative index and is left out, as is a hidden one.
    // The offer screen must be open, since its node is used unchecked.
    for (const LimitedTimeOfferCard* card : screen->GetNode().FindAllInChildren<LimitedTimeOfferCard>()) {
      if (card->BundleIndex() >= 0 && card->GetNode().IsActiveInHierarchy()) {
        cards[card->BundleIndex()] = card->GetNode().LocalPosition();
      }
    }
    return cards;
  }
};

TEST_F(OffersTest, TheSpecialOfferPopsUpAfterAWinAndItsPurchaseBringsTheNextStepToTheShop) {
  // Without the no-ads bundle, which would lead the shop's offers.
  LaunchAt(17, {{"SpecialOfferAutoPopUpEnabled", "true"}, {"NoAdsStructureEnabled", "false"}});
  Win();
  Claim();
  Snapshot("special_offer");
  // Counted after the win's reward is claimed, so the 3000 coins below come from the purchase
  // alone.
  const int coins = Coins();
  Buy("SpecialOffer2/Buy");
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
  EXPECT_EQ(Coins(), coins + 3000);
  // Steps are indexed from zero, so index 1 stands for SpecialOffer2. Once it is bought, the shop
  // moves on to offers 3 and 4.
  EXPECT_TRUE(SpecialOfferHelper::GetSpecialOfferSteps()[1]);

  TapWhenReady("Menu/Shop");
  Wait(1);
  EXPECT_FALSE(CanTap("ShopScreen/SpecialOffer2"));
  EXPECT_TRUE(CanTap("ShopScreen/SpecialOffer3"));
  EXPECT_TRUE(CanTap("ShopScreen/SpecialOffer4"));
  Snapshot("special_offer_shop");
}

TEST_F(OffersTest, TheCardsKeepTheirPlacesAcrossOpeningsAndTheOfferEndsWhenAllIsBought) {
  // The clock is set before the launch, so the game already starts within the offer's run.
  Service("clock", {{"utc", kOfferRunning}, {"zone_minutes", 0}});
  LaunchAt(35, {{"LimitedTimeOfferEnabled", "true"}});
  OpenOffer();
  Tap("LimitedTimeOfferScreen/Card3");
  Tap("LimitedTimeOfferScreen/Card1");
  Wait(0.5f);
  // The map pairs each bundle with its position, so comparing it after reopening catches both a
  // different draw and a moved card.
  const std::map<int, Vec3> picked = BundleCards();
  EXPECT_EQ(picked.size(), 2);
  TapWhenReady("LimitedTimeOfferScreen/Close");
  Settle();

  OpenOffer();
  EXPECT_EQ(BundleCards(), picked);
  EXPECT_FALSE(CanTap("LimitedTimeOfferScreen/Card3"));
  Tap("LimitedTimeOfferScreen/Card2");
  AwaitContinue();
  const std::map<int, Vec3> all = BundleCards();
  // The third pick also turns over the three cards passed by, so six bundles are shown instead of
  // three.
  EXPECT_EQ(all.size(), 6);
  TapWhenReady("LimitedTimeOfferScreen/Close");
  Settle();
  OpenOffer();
  AwaitContinue();
  EXPECT_EQ(BundleCards(), all) << "the cards passed by lie where they lay";
  TapWhenReady("LimitedTimeOfferScreen/Continue");
  Wait(1);
  EXPECT_TRUE(Shows("-30%"));
  Snapshot("limited_time_offer");
  TapWhenReady("LimitedTimeOfferScreen/Close");
  Settle();

  OpenOffer();
  const std::map<int, Vec3> middle = BundleCards();
  // Once Continue has been pressed, reopening skips the picking and shows just the chosen bundles.
  EXPECT_EQ(middle.size(), 3) << "the chosen cards, straight in the middle";
  TapWhenReady("LimitedTimeOfferScreen/Buy1");
  TapWhenReady("TestStore/Cancel");
  TapWhenReady("PurchaseFail/Continue");
  EXPECT_TRUE(CanTap("LimitedTimeOfferScreen/Buy1"));

  const int coins = Coins();
  Buy("LimitedTimeOfferScreen/BuyAll");
  TapWhenReady("RewardScreen/Claim");
  WaitUntil([this] { return IsOpen("LimitedTimeOfferScreen"); }, "the offer again");
  // The offer comes back after the reward is claimed, so it has to be seen open first. Otherwise
  // the check that it closes by itself could pass too early.
  Wait(2);
  EXPECT_FALSE(IsOpen("LimitedTimeOfferScreen")) << "a bought-out offer closes by itself";
  EXPECT_EQ(Coins(), coins + 42000);
  // Passing true reads the displayed amount, which must match the real balance once the coins have
  // flown in.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), Coins())
      << "the counter shows what the flights brought, once";
  EXPECT_EQ(LimitedTimeOfferHelper::GetBoughtBundleIndices().size(), 3);
  EXPECT_FALSE(CanTap("Menu/LimitedTimeOffer")) << "the button goes with the offer";
}

}  // namespace
}  // namespace lark
