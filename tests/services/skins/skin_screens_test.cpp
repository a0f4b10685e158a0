/*
 * Drives the skin list and the unlock pop-up through a running menu, and checks the stored
 * inventory and the equipped skin after a skin is got with coins, an ad or a store purchase.
 * OpenSkins brings a test to the list, and Owns, IsEquipped and Coins then read the game's own
 * state rather than the screen. Button names carry the type, group and index, so Vehicles0-1 is
 * the card of {Vehicle, 0, 1}. The last test opens the menu several times and relies on
 * preferences outliving Quit.
 */
#include "services/skins/skin_screens.h"

#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;

class SkinScreensTest : public test::MenuTest {
 protected:
  // Above the levels that the coin car and the ad car ask for, 25 and 50, and below 75, so a
  // locked label is on show as well.
  static constexpr int kLevel = 60;

  void SetUp() override { EndIntroductions(); }

  // A player from the builds that had skins.
  void OpenSkins(int level = kLevel) {
    // Has to be stored before the menu opens; without it the Skins button cannot be tapped, as the
    // last test shows.
    SetPref("InstalledAppVersions", R"({"Versions":[250]})");
    OpenMenu(level);
    Press("Menu/Skins");
    ASSERT_TRUE(IsOpen("Skin_PopUp"));
  }

  static int Coins() { return InventoryHelper::GetInventoryItem(Currency1); }
  static bool Owns(UnlockedSkin skin) { return InventoryHelper::GetInventoryItem(SkinHelper::ItemOf(skin)) > 0; }
  static bool IsEquipped(UnlockedSkin skin) {
    return SkinHelper::GetEquippedSkin(skin.type) == EquippedSkin{skin.groupIndex, skin.skinIndex};
  }
  static SkinSelectScreen& List() {
    // The screen must be open: the result of FindOpen is dereferenced unchecked.
    return dynamic_cast<SkinSelectScreen&>(*ScreenManager::FindOpen(ScreenType::Skin_PopUp));
  }
};

constexpr UnlockedSkin kCoinCar{SkinType::Vehicle, 0, 1};  // 1500 coins from level 25
constexpr UnlockedSkin kAdCar{SkinType::Vehicle, 1, 0};    // an ad from level 50
constexpr UnlockedSkin kStoreCar{SkinType::Vehicle, 0, 2};

TEST_F(SkinScreensTest, CoinsClaimAndEquipASkinThenAnOwnedOneIsSelectedAgain) {
  OpenSkins();
  Snapshot("skins");
  EXPECT_TRUE(Shows("Unlocks at Level 75"));
  const int coins = Coins();
  Press("Skin_PopUp/Vehicles0-1");
  EXPECT_EQ(Coins(), coins - SkinHelper::GetCoinPriceForSkin(kCoinCar));
  EXPECT_TRUE(Owns(kCoinCar) && IsEquipped(kCoinCar));
  ASSERT_TRUE(IsOpen("SkinUnlock_Screen"));
  Snapshot("skin_unlock");
  Press("SkinUnlock_Screen/Continue");
  EXPECT_EQ(List().Cards(SkinType::Vehicle)[1]->State(), SkinCardState::Selected);

  // The player already has this one, so it is equipped at once with no unlock screen, and the
  // bought car falls back from Selected to Available.
  Press("Skin_PopUp/Vehicles0-0");
  EXPECT_TRUE(IsEquipped({SkinType::Vehicle, 0, 0}));
  EXPECT_EQ(List().Cards(SkinType::Vehicle)[1]->State(), SkinCardState::Available);
  EXPECT_FALSE(IsOpen("SkinUnlock_Screen"));
}

TEST_F(SkinScreensTest, TooFewCoinsOpenTheShopAndChangeNothing) {
  OpenSkins();
  // Less than the 1500 that the car costs.
  InventoryHelper::SetInventoryItem(Currency1, 100);
  Press("Skin_PopUp/Vehicles0-1");
  EXPECT_TRUE(IsOpen("ShopScreen"));
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Owns(kCoinCar));
}

TEST_F(SkinScreensTest, AWatchedAdClaimsAndAFailedOneDoesNot) {
  OpenSkins();
  Service("ads", {{"display_fails", true}});
  Press("Skin_PopUp/Vehicles1-0");
  Settle();
  EXPECT_FALSE(Owns(kAdCar));
  Service("ads", {{"display_fails", false}});
  Tap("Skin_PopUp/Vehicles1-0");
  Settle();
  EXPECT_TRUE(Owns(kAdCar) && IsEquipped(kAdCar));
  EXPECT_TRUE(IsOpen("SkinUnlock_Screen"));
}

TEST_F(SkinScreensTest, AStorePurchaseGivesTheSkinOnce) {
  OpenSkins();
  Press("Skin_PopUp/Vehicles0-2");
  Press("TestStore/Buy");
  Settle();
  // Exactly one, where Owns would also pass with a second grant.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(SkinHelper::ItemOf(kStoreCar)), 1);
  EXPECT_TRUE(IsEquipped(kStoreCar));
  EXPECT_TRUE(IsOpen("SkinUnlock_Screen"));
}

TEST_F(SkinScreensTest, TheUnlockPopUpLeadsToItsCardInItsTab) {
  OpenSkins();
  // With the list closed, Accept has to open it again, on the Trail tab.
  Press("Skin_PopUp/Close");
  const UnlockedSkin trail{SkinType::Trail, 2, 1};
  ScreenManager::ShowScreen(ScreenType::SkinUnlock_Screen, SkinUnlockScreenParameters(trail, {}, false));
  Wait(0.5f);
  Snapshot("skin_unlock_flow");
  EXPECT_FALSE(CanTap("SkinUnlock_Screen/Continue"));
  Press("SkinUnlock_Screen/Accept");
  Wait(1);
  EXPECT_EQ(List().ShownTab(), SkinType::Trail);
  // Three cards to a group give 2 * 3 + 1 = 7.
  EXPECT_EQ(SkinSelectScreen::CardIndex(trail), 7);
  // Its row is in view, and the first is not.
  EXPECT_TRUE(CanTap("Skin_PopUp/Trails2-2"));
  EXPECT_FALSE(CanTap("Skin_PopUp/Trails0-1"));
}

TEST_F(SkinScreensTest, TheButtonIsForPlayersWithSkinsAndItsHandShowsOnce) {
  OpenMenu(SkinSelectButton::kTutorialLevel);
  EXPECT_FALSE(CanTap("Menu/Skins"));
  Quit();
  SetPref("InstalledAppVersions", R"({"Versions":[250]})");
  OpenMenu(SkinSelectButton::kTutorialLevel);
  EXPECT_TRUE(CanTap("Menu/Skins"));
  EXPECT_EQ(Prefs().at("skinSelectTutorialShown"), 1);
  Quit();
  OpenMenu(SkinSelectButton::kTutorialLevel);
  EXPECT_TRUE(CanTap("Menu/Skins"));
}

}  // namespace
}  // namespace lark::services
