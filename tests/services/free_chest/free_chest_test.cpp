// The free chest from its introduction in the menu to its openings in the shop.
#include "framework/inventory/inventory_helper.h"
#include "services/free_chest/free_chest_helper.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

using enum InventoryItemType;

constexpr int kOpenLevel = 13;
constexpr int kStartCoins = 2000;

class FreeChestTest : public test::MenuTest {
 protected:
  static int Shown(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type, /*isDelayed=*/true); }
  static int Stored(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
  static int CoinsOfSet(int index) {
    const auto set = FreeChestHelper::GetData().rewardData.at(static_cast<std::size_t>(index));
    return std::ranges::find(set, Currency1, &RewardData::type)->amount;
  }

  void OpenShop() {
    SetPref("FreeChestIntroScreenShown", 1);
    OpenMenu(kOpenLevel);
    Press("Menu/Shop");
  }

  // The chest's screen shows the set; its rewards count once it is left.
  void TakeChest(int set) {
    Wait(0.5f);
    EXPECT_TRUE(IsOpen("FreeChestScreen"));
    EXPECT_TRUE(Shows(std::to_string(CoinsOfSet(set))));
    EXPECT_EQ(Stored(Currency1) - Shown(Currency1), CoinsOfSet(set));
    Press("FreeChestScreen/Claim");
    EXPECT_EQ(Stored(Currency1), Shown(Currency1));
  }
};

TEST_F(FreeChestTest, TheIntroductionFliesTheChestToTheShopButtonWhichThenWearsItsBadge) {
  OpenMenu(kOpenLevel);
  const auto badges = [this] { return std::ranges::count(State().texts, "Free"); };
  const auto before = badges();
  EXPECT_TRUE(IsOpen("FreeChestIntroScreen"));
  Snapshot("free_chest_intro");
  Press("FreeChestIntroScreen/Close");
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
  EXPECT_EQ(badges(), before + 1);
  Quit();
  Launch();
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(FreeChestTest, BelowItsLevelOrSwitchedOffThereIsNoChest) {
  for (const auto& [level, enabled] : {std::pair{kOpenLevel - 1, "true"}, {kOpenLevel, "false"}}) {
    SCOPED_TRACE(level);
    SetConfig("FreeChestEnabled", enabled);
    OpenMenu(level);
    EXPECT_TRUE(CanTap("Menu/Play"));
    Press("Menu/Shop");
    EXPECT_FALSE(Shows("Free Chest"));
    Quit();
  }
}

TEST_F(FreeChestTest, OpensFreeOnceAndThenForAnAdEverySixHoursThroughTheSets) {
  OpenShop();
  Snapshot("free_chest_panel");
  Press("ShopScreen/FreeChest");
  Snapshot("free_chest_screen");
  TakeChest(0);
  EXPECT_FALSE(CanTap("ShopScreen/FreeChest"));

  // An ad closed early opens nothing; the next, watched to its end, opens the next set.
  Press("ShopScreen/FreeChestAd");
  TapWhenReady("TestAd/Close");
  Settle();
  EXPECT_FALSE(IsOpen("FreeChestScreen"));
  EXPECT_EQ(Stored(Currency1), kStartCoins + CoinsOfSet(0));
  Press("ShopScreen/FreeChestAd");
  WaitUntil([this] { return IsOpen("FreeChestScreen"); }, "the chest opens after the ad");
  EXPECT_TRUE(Shows("6h"));
  TakeChest(1);
  EXPECT_TRUE(Shows("5h 59m"));
  EXPECT_FALSE(CanTap("ShopScreen/FreeChestAd"));
  Snapshot("free_chest_countdown");

  // The wait is told by the clock, also across a closed shop.
  Service("clock", {{"advance_seconds", FreeChestHelper::kRefreshSeconds - 10}});
  Press("ShopScreen/Close");
  Press("Menu/Shop");
  EXPECT_FALSE(CanTap("ShopScreen/FreeChestAd"));
  // A second has passed on the way back to the shop, and the countdown moves with the game's one-second tick.
  EXPECT_TRUE(Shows("9s") || Shows("8s"));
  Wait(9.5f);
  EXPECT_TRUE(CanTap("ShopScreen/FreeChestAd"));
  Press("ShopScreen/FreeChestAd");
  WaitUntil([this] { return IsOpen("FreeChestScreen"); }, "the chest opens after the ad");
  TakeChest(2);
}

}  // namespace
}  // namespace lark::services
