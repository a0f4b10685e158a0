/*
 * Checks which special offer pops up at a level, which offer cards the shop lists, and how the
 * seven bought flags behind both are stored and repaired. StartWith begins a run with a config,
 * PopUpAt asks for the pop-up at a level, and BuyAllBut sets the flags directly without a
 * purchase. The flags live in the BoughtSpecialOffers preference as a JSON array with the first
 * offer at index 0.
 */
#include "services/special_offers/special_offer_helper.h"

#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/migration/migration_checker.h"
#include "platform/preferences.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "support/services_test.h"

namespace lark::services {
namespace {

using enum ShopItemType;
constexpr ScreenType kOffer1 = ScreenType::SpecialOffer1, kOffer2 = ScreenType::SpecialOffer2,
                     kOffer7 = ScreenType::SpecialOffer7;
using Track = SpecialOfferTrackType;

class SpecialOfferTest : public test::ServicesTest {
 protected:
  // The membership changes the pop-up's rules, so it is off unless the test says otherwise.
  void StartWith(Config config) {
    config.try_emplace("SubscriptionEnabled", "false");
    SpecialOfferHelper::Init();
    Start(config);
  }
  static std::pair<bool, ScreenType> PopUpAt(int level) {
    LevelHelper::SetLevelIndex(level);
    return SpecialOfferHelper::ShouldShowOfferScreen(Track::Normal, level);
  }
  static void BuyAllBut(int step) {
    std::vector<bool> steps(SpecialOfferHelper::kStepCount, true);
    steps[step] = false;
    SpecialOfferHelper::SetSpecialOfferSteps(steps);
  }
};

TEST_F(SpecialOfferTest, PopsUpAtItsLevelsWithTheFirstStepNotBought) {
  for (const bool noAds : {true, false}) {
    StartWith({{"NoAdsStructureEnabled", noAds ? "true" : "false"}});
    // Without the no-ads structure the first offer is passed over and the second leads.
    const ScreenType leader = noAds ? kOffer1 : kOffer2;
    // A false answer still carries a screen, so the pair is compared whole. Level 17 is asked
    // after 30 and names the leader again, so the answer follows the level asked for and not the
    // highest one seen.
    for (const auto& [level, expected] :
         std::vector<std::pair<int, std::pair<bool, ScreenType>>>{{11, {true, leader}},
                                                                  {14, {true, leader}},
                                                                  {12, {false, kOffer2}},
                                                                  {18, {true, kOffer2}},
                                                                  {24, {true, kOffer2}},
                                                                  {29, {false, kOffer2}},
                                                                  {30, {true, kOffer2}},
                                                                  {17, {false, leader}}}) {
      SCOPED_TRACE(fmt::format("no-ads structure {}, level {}", noAds, level));
      EXPECT_EQ(PopUpAt(level), expected);
    }
    KillAndLaunch();
  }
}

TEST_F(SpecialOfferTest, TheSubscriptionKeepsThePopUpAwayUntilNoAdsIsOwned) {
  StartWith({{"SubscriptionEnabled", "true"}, {"NoAdsStructureEnabled", "true"}});
  EXPECT_EQ(PopUpAt(11), std::pair(false, ScreenType::None));
  InventoryHelper::AddInventoryItem(InventoryItemType::NoAds, 1, "test");
  // With the subscription off, this structure leads with the first offer at level 11; owning NoAds
  // gives the second instead.
  EXPECT_EQ(PopUpAt(11), std::pair(true, kOffer2));
}

TEST_F(SpecialOfferTest, AShortListOfFlagsIsFilledUpAndDamageStartsAnew) {
  StartWith({});
  platform::Prefs().SetString("BoughtSpecialOffers", "[true,false,true,false,false]");
  EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(),
            (std::vector<bool>{true, false, true, false, false, false, false}));
  // Reading the five stored flags pads them with false to seven and writes the longer list back.
  EXPECT_EQ(platform::Prefs().GetString("BoughtSpecialOffers"), "[true,false,true,false,false,false,false]");

  // The step is an index from 0: 3 marks the fourth offer and leaves the gap at the second.
  MigrationAdapter::Get().setSpecialOfferStep(3);
  EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(),
            (std::vector<bool>{true, false, true, true, false, false, false}));

  // JSON that does not parse counts as nothing bought, and the read replaces the damaged text.
  platform::Prefs().SetString("BoughtSpecialOffers", "{\"oops\":");
  EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), std::vector<bool>(7, false));
  EXPECT_EQ(platform::Prefs().GetString("BoughtSpecialOffers"), Json(std::vector<bool>(7, false)).dump());
}

TEST_F(SpecialOfferTest, TheLastStepStaysOnSaleOnceEverythingElseIsBought) {
  StartWith({{"NoAdsStructureEnabled", "true"}});
  BuyAllBut(6);
  Buy(IAPItemType::special_offer_7);
  EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps(), std::vector<bool>(7, true));
  // With all seven bought the last still pops up, and the shop lists it alone instead of two
  // cards.
  EXPECT_EQ(PopUpAt(36), std::pair(true, kOffer7));
  EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(false, false), std::vector{SpecialOffer7});
}

TEST_F(SpecialOfferTest, TheShopShowsTwoOffersOneFromTheEndGameOfferAndOnlyLivesFromALifeScreen) {
  StartWith({{"NoAdsStructureEnabled", "true"}});
  using Cards = std::vector<ShopItemType>;
  EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(false, false), (Cards{SpecialOffer1, SpecialOffer2}));
  // One card, and it is the second offer although the first is not bought either.
  EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(true, false), (Cards{SpecialOffer2}));
  EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(false, true), (Cards{SpecialOffer3, SpecialOffer4}));
  // Index 1 is the second offer, so the third takes its place.
  SpecialOfferHelper::SpecialOfferBought(Track::Normal, 1);
  EXPECT_EQ(SpecialOfferHelper::GetBundleSpecialOffersToShow(true, false), (Cards{SpecialOffer3}));
}

TEST_F(SpecialOfferTest, AStepIsMarkedWithItsGrantEvenWhenThePurchaseEndsInALaterRun) {
  StartWith({});
  const int coins = Count(InventoryItemType::Currency1);
  IAPHelper::StartPurchase(IAPItemType::special_offer_3, "special_offer_popup");
  // The app is killed one frame into the purchase; after the next start the 7500 coins and the
  // flag must both be there.
  Step();
  KillAndLaunch();
  StartWith({});
  EXPECT_EQ(Count(InventoryItemType::Currency1), coins + 7500);
  EXPECT_EQ(SpecialOfferHelper::GetSpecialOfferSteps()[2], true);
  EXPECT_EQ(SpecialOfferHelper::GetStep(Track::Normal), 1);
}

}  // namespace
}  // namespace lark::services
