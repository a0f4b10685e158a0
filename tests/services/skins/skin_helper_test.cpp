/*
 * Follows skins from the catalogue through unlocking, buying and equipping to the cars on the
 * board. Ownership is an inventory count, which must stay at one however often a skin is given,
 * and the equipped skin is tracked apart from it. Most tests run in the menu; the one on the board
 * restarts a level to see new meshes.
 */
#include "services/skins/skin_helper.h"

#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "gameplay/models/cars.h"
#include "gameplay/pool/skin_templates.h"
#include "gameplay/vehicles/vehicle.h"
#include "services/purchases/iap_helper.h"
#include "support/level_test.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;
using services::IAPItemType;

class SkinTest : public test::MenuTest {
 protected:
  // Hands the product straight to the skin handler, without the store or the product's own
  // rewards.
  static void Buy(IAPItemType product) {
    services::IAPTrack track;
    track.boughtItem.enumValue = product;
    SkinHelper::OnItemBought(track);
  }
  static int Count(InventoryItemType item) { return InventoryHelper::GetInventoryItem(item); }
  static std::string Equipped(SkinType type) { return SkinHelper::GetAnalyticsStringForEquippedSkin(type); }
};

TEST_F(SkinTest, EverySkinItemIsInTheCatalogueAndOnlyThoseWithAProductAreSoldInTheStore) {
  OpenMenu();
  int sold = 0;
  // Walks the enum by number, so skin items must stay contiguous from Trail0 to EnvironmentLava; a
  // foreign item between them would have no skin, and value() would throw.
  for (int item = static_cast<int>(Trail0); item <= static_cast<int>(EnvironmentLava); ++item) {
    const UnlockedSkin skin = SkinHelper::SkinOf(static_cast<InventoryItemType>(item)).value();
    EXPECT_TRUE(SkinHelper::GetSpriteForSkin(skin));
    const auto product = SkinHelper::ProductOf(skin);
    // A skin claimed by purchase must have a product, and a skin with a product must be claimed
    // that way.
    EXPECT_EQ(SkinHelper::GetSkin(skin).claimType == SkinClaimType::IAP, product.has_value()) << item;
    if (!product) continue;
    ++sold;
    EXPECT_TRUE(services::IAPHelper::FindItem(*product)->Grants(SkinHelper::ItemOf(skin))) << item;
  }
  EXPECT_EQ(sold, 12);
  EXPECT_ANY_THROW(SkinHelper::ItemOf({SkinType::Environment, 0, 1}));
}

TEST_F(SkinTest, StarterSkinsAreGivenOnceAndOnlyAnotherOneOpensTheFeature) {
  OpenMenu();
  EXPECT_FALSE(SkinHelper::HasSkinFeature());
  Quit();
  // The saved list is written between two runs, so that the next menu reads it. Afterwards the
  // starters still count one each, and the extra trail opens the feature.
  SetPref("unlockedSkinData", R"({"unlockedSkins":[{"type":0,"groupIndex":0,"skinIndex":0},)"
                              R"({"type":1,"groupIndex":3,"skinIndex":1}]})");
  OpenMenu();
  for (const auto item : {VehicleStarter1, TrailNone, EnvironmentStarter, TrailElectric2}) EXPECT_EQ(Count(item), 1);
  EXPECT_TRUE(SkinHelper::HasSkinFeature());
}

TEST_F(SkinTest, ACardGoesFromLockedToSelected) {
  OpenMenu();
  const UnlockedSkin skin{SkinType::Vehicle, 0, 1};
  const int level = SkinHelper::GetSkin(skin).unlockLevel, price = SkinHelper::GetCoinPriceForSkin(skin);
  // Exactly the price, so that one coin less, further down, is enough to silence the notification.
  InventoryHelper::SetInventoryItem(Currency1, price);
  LevelHelper::SetLevelIndex(level - 1);
  EXPECT_EQ(SkinHelper::GetCardState(skin), SkinCardState::Locked);
  EXPECT_EQ(SkinHelper::GetSkinBeingProgressed(0)->type, SkinType::Vehicle);

  LevelHelper::SetLevelIndex(level);
  EXPECT_EQ(SkinHelper::GetCardState(skin), SkinCardState::CoinClaim);
  EXPECT_TRUE(SkinHelper::IsNotificationAvailable());
  InventoryHelper::SetInventoryItem(Currency1, price - 1);
  EXPECT_FALSE(SkinHelper::IsNotificationAvailable());

  // Equip doesn't ask for ownership, and being selected takes precedence over the claim state.
  SkinHelper::Equip(skin);
  EXPECT_EQ(SkinHelper::GetCardState(skin), SkinCardState::Selected) << "even without its item";
  EXPECT_EQ(SkinHelper::GetCardState({SkinType::Vehicle, 0, 0}), SkinCardState::Available);

  LevelHelper::SetLevelIndex(level + 1);
  EXPECT_EQ(SkinHelper::GetLastUnlockedSkinLevel(), level);
  // A level meant to lie beyond the unlock level of every skin.
  LevelHelper::SetLevelIndex(10000);
  EXPECT_TRUE(SkinHelper::HasUnlockedEverySkin());
}

TEST_F(SkinTest, BoughtSkinsAreEquippedAndOwnedOnce) {
  OpenMenu();
  TakeEvents();
  Buy(IAPItemType::lifetime_sub);
  Buy(IAPItemType::limited_sub);
  // Both subscriptions lead to the same three skins, so the second purchase adds no item and no
  // inventory event.
  for (const auto item : {VehicleLuxury1, TrailTurbo1, EnvironmentGreenCity}) EXPECT_EQ(Count(item), 1);
  EXPECT_EQ(TakeEventsNamed("inventory_gain").size(), 3);
  EXPECT_EQ(gameplay::EquippedTemplate(SkinType::Environment), gameplay::PoolObjectType::Environment4);

  Service("billing", {{"outcome", "buy"}});
  // Goes through the whole purchase this time, where the product's rewards grant the skin item and
  // the skin is also equipped; the count must still be one. The vehicle from the subscription
  // stays equipped, as just the trail changes.
  services::IAPHelper::StartPurchase(IAPItemType::trail_3, "test");
  Settle();
  EXPECT_EQ(Equipped(SkinType::Trail), "3,2");
  EXPECT_EQ(Equipped(SkinType::Vehicle), "2,0");
  EXPECT_EQ(Count(Trail3), 1);
}

class SkinOnBoardTest : public test::LevelTest {
 protected:
  static MeshPtr BodyAt(gameplay::Coord cell) {
    return VehicleAt(cell)->parts.visual->FindChild("Body")->Get<MeshRenderer>().mesh;
  }
};

TEST_F(SkinOnBoardTest, PooledCarsAndTrucksTakeOnANewSkin) {
  using namespace gameplay;
  // Rows of the board count from the bottom: the car in the last line of text is at {2, 0}, the
  // truck in the first at {3, 2}.
  StartLevel("# # # TS> # #\n. . . . . .\n# # VS> # # #", 0);
  SkinHelper::Equip({SkinType::Vehicle, 2, 1});
  // The vehicles already on the board were set up before the new skin, so the level is rebuilt to
  // have them take it on.
  Restart();
  EXPECT_EQ(BodyAt({2, 0}), CarMesh(PoolObjectType::Porche32));
  EXPECT_EQ(BodyAt({3, 2}), TruckMesh(PoolObjectType::Porche32));
}

TEST_F(SkinTest, TheOfferGivesTheFirstSkinNotOwnedUnlessItsCardWasTurned) {
  OpenMenu();
  // A turned card decides the skin: card 1 gives VehicleMini1, card 2 gives VehicleSporty1.
  SkinHelper::OnLimitedTimeOfferCardTurn(1);
  Buy(IAPItemType::limited_time_offer_3);
  EXPECT_EQ(Count(VehicleMini1), 1);
  SkinHelper::OnLimitedTimeOfferCardTurn(2);
  Buy(IAPItemType::limited_time_offer_5);
  EXPECT_EQ(SkinHelper::GetLimitedTimeOfferSkin(), VehicleSporty1);

  // With the turned card forgotten, the offer passes over the two skins already owned and gives
  // VehicleLandy2.
  SkinHelper::ResetPersistedData();
  Buy(IAPItemType::limited_time_offer_4);
  EXPECT_EQ(SkinHelper::GetLimitedTimeOfferSkin(), VehicleLandy2);
  Buy(IAPItemType::limited_time_offer_6);
  Buy(IAPItemType::limited_time_offer_7);
  // With all of them owned, the offer comes back to VehicleMini1, and buying it again must not
  // raise its count.
  EXPECT_EQ(SkinHelper::GetLimitedTimeOfferSkin(), VehicleMini1);
  Buy(IAPItemType::limited_time_offer_3);
  EXPECT_EQ(Count(VehicleMini1), 1) << "every skin of the offer was owned";
}

}  // namespace
}  // namespace lark::services
