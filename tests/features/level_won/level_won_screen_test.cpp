#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
int ShownCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }

using LevelWonTest = test::WinTest;

TEST_F(LevelWonTest, AnAdDoublesTheCoinsAndTheClaimReleasesThem) {
  LaunchAt(14);
  const int before = Coins();
  Win();
  Wait(0.35f);
  Snapshot("won_0");
  Wait(1.2f);
  Snapshot("won_1");
  EXPECT_TRUE(ShowsExactly("Level 14") && ShowsExactly("147"));

  Tap(OnTop("Ad"));
  WaitUntil([&] { return Coins() == before + 294; }, "the ad pays");
  EXPECT_FALSE(CanTap(OnTop("Claim")));
  Wait(0.6f);
  Snapshot("won_2");
  Settle();
  EXPECT_TRUE(ShowsExactly("294"));
  EXPECT_FALSE(CanTap(OnTop("Ad")));
  EXPECT_EQ(ShownCoins(), before);
  Snapshot("won_3");

  Claim();
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(ShownCoins(), before + 294);
}

}  // namespace
}  // namespace lark::features
