/*
 * Plays a level to its win and follows the saga chest that opens after the claim, first its free
 * step and then its ad step. The fixture gives two chests distinct amounts, so the coins gained
 * name both the chest and the step. Real and shown coins are compared at the end of each test,
 * because a reward is booked before it is revealed.
 */
#include "framework/inventory/inventory_helper.h"
#include "support/win_test.h"

namespace lark::menu {
namespace {

int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
int ShownCoins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }

// The order of the fixture loops from level 40 back to 36. The chests of the last base level and of the last loop
// level hold different coins, so the one that opens tells which level it was given.
class SagaChestJourney : public test::WinTest {
 protected:
  static std::string Chests() {
    // The free and the ad amounts differ as well: 111 and 1111 for level 35, 222 and 2222 for
    // level 40. A payout can thus be traced to one step of one chest.
    const auto chest = [](int level, int free, int ad) {
      return Json{{"level", level},
                  {"free_rewards", {{{"Type", 0}, {"Amount", free}}}},
                  {"ad_rewards", {{{"Type", 0}, {"Amount", ad}}}}};
    };
    return Json{{"data", {chest(35, 111, 1111), chest(40, 222, 2222)}},
                {"loopStart", 35},
                {"interval", 5},
                {"rewardLoopStartIndex", -1},
                {"rewardLoopEndIndex", -1}}
        .dump();
  }

  void LaunchWithChests(int level) {
    LaunchAt(level, {{"SagaChestEnabled", "true"},
                     {"SagaChestOpenLevel", "7"},
                     {"SagaChestJson", "-1"},
                     {"SagaChestRewardJson", Chests()},
                     {"SagaChestAdStepEnabled", "true"},
                     {"X2AndLevelRaceAutoPopUpEnabled", "false"}});
  }

  // Returns with the chest on screen and the level's own reward claimed, so the tests can measure
  // the chest's coins apart from those of the win.
  void OpenChestOfWin() {
    Win();
    Claim();
    WaitUntil([this] { return IsOpen("SagaChestScreen"); }, "the chest opens");
  }
};

TEST_F(SagaChestJourney, TheChestOfTheLastLoopLevelOpensAfterItsWinAtTheWrap) {
  // Winning level 40 moves the player on to 36, as the order wraps. The chest must still be that
  // of the level just won.
  LaunchWithChests(40);
  OpenChestOfWin();
  // Read while the chest is opening, before its free coins are added, so the difference below is
  // exactly the 222 of the free step.
  const int afterLevel = Coins();
  Wait(1);
  Snapshot("saga_chest_free_step");
  WaitUntil([this] { return CanTap("SagaChestScreen/Ad"); }, "the free step ends");
  Snapshot("saga_chest_ad_step");
  EXPECT_EQ(Coins(), afterLevel + 222);
  EXPECT_EQ(ShownCoins(), Coins());
}

TEST_F(SagaChestJourney, WhileATicketStandsInForTheAdNeitherButtonTakesATap) {
  LaunchWithChests(35);
  OpenChestOfWin();
  WaitUntil([this] { return CanTap("SagaChestScreen/Ad"); }, "the ad step");
  // Given after the free step, so that the tap on the ad button finds tickets to spend. Two are
  // set to show that exactly one goes.
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 2);
  const int before = Coins();
  Tap("SagaChestScreen/Ad");
  Wait(0.5f);
  // The button was tapped half a second ago and the payout is still under way. A second tap could
  // spend another ticket, and closing now would cut the step short.
  EXPECT_FALSE(CanTap("SagaChestScreen/Ad"));
  EXPECT_FALSE(CanTap("SagaChestScreen/Close"));
  WaitUntil([this] { return !IsOpen("SagaChestScreen"); }, "the ad step pays and closes");
  // The 111 free coins are already in the amount read before the tap, so this step adds 1111 and
  // no more.
  EXPECT_EQ(Coins(), before + 1111);
  EXPECT_EQ(ShownCoins(), Coins());
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket), 1);
}

}  // namespace
}  // namespace lark::menu
