/*
 * Plays the booster buttons of the level's own bar from tap to effect, and reads the result from
 * the inventory, the controller and the level's statistics. A press only arms a booster; the item
 * is paid when the booster does its work on the board. Unless a test sets a count itself, it
 * relies on starting with three of each item.
 */
#include "gameplay/boosters/booster_controller.h"

#include "framework/inventory/inventory_helper.h"
#include "gameplay/boosters/booster_button.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/vehicles/vehicle.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

using Item = InventoryItemType;

class BoosterTest : public test::LevelTest {
 protected:
  // The cars stand at x = 1, 3 and 5 with the ids 0, 1 and 2. All face right, so only the one at 5
  // has a clear road.
  static constexpr const char* kQueue = "# VS> # VS> # VS> #";

  static int Held(Item item) { return InventoryHelper::GetInventoryItem(item); }
  static BoosterType Armed() { return BoosterController::ActiveBoosterType(); }
  void Press(std::string_view button) {
    Tap(button);
    Wait(0.4f);
  }
};

TEST_F(BoosterTest, AnItemGoesAtTheUseAndNotAtTheSelection) {
  StartLevel(kQueue, 5);
  Press("Hud/Booster1");
  Snapshot("booster_armed");
  Press("Hud/Close");
  EXPECT_EQ(Armed(), BoosterType::None);

  // Arming one puts the other away, and leaves its button working.
  Press("Hud/Booster1");
  Press("Hud/Booster2");
  EXPECT_FALSE(Shows("Helicopter"));
  // Three of each are still there: arming has cost nothing, neither for the booster put away nor
  // for the one now armed.
  EXPECT_EQ(Held(Item::Booster1) + Held(Item::Booster2), 6);
  TapAt({0.5f, 0.7f});
  Snapshot("booster_hint");
  EXPECT_TRUE(VehicleAt({5, 0})->isBeingHinted);
  EXPECT_EQ(Held(Item::Booster2), 2);

  Press("Hud/Booster1");
  TapCell({1, 0});
  // This tap comes while the lift has only begun. Neither it nor the lift may take one of the five
  // moves.
  TapCell({5, 0});
  Settle();
  EXPECT_EQ(Held(Item::Booster1), 2);
  EXPECT_EQ(MovesLeft(), 5);
  EXPECT_EQ(GameManager::Get().stats.heliBoosterVehicleIDs, std::vector{0});
  EXPECT_EQ(GameManager::Get().stats.hintBoosterVehicleIDs, std::vector{2});
}

TEST_F(BoosterTest, TheBarCanBeLiftedByBannerHeights) {
  StartLevel(kQueue, 5);
  const Node& bar = *BoosterController::Instance()->GetNode().FindInChildren<BoosterButton>()->GetNode().Parent();
  const float before = bar.Position().y;
  BoosterController::Instance()->AdjustPositionToBanner(2);
  Step();
  // Two heights of 192.4 come to 384.8.
  EXPECT_NEAR(bar.Position().y - before, 2 * 192.4f, 0.5f);
}

TEST_F(BoosterTest, AHintThatFindsNothingCostsNothing) {
  // Head on, neither car can go, so there is none to hint at. The booster is put away and all
  // three items stay.
  StartLevel("# VS> # VS< #", 5);
  Press("Hud/Booster2");
  TapAt({0.5f, 0.7f});
  EXPECT_EQ(Armed(), BoosterType::None);
  EXPECT_EQ(Held(Item::Booster2), 3);
  EXPECT_FALSE(GameManager::Get().isHintActive);
}

TEST_F(BoosterTest, ATimedItemPaysOnceALevel) {
  StartLevel(kQueue, 5);
  InventoryHelper::AddInventoryItem(Item::Booster1Timed, 600, "test");
  Restart();
  Snapshot("booster_timed");
  EXPECT_EQ(Prefs()["TimedTooltipShown"], 1);
  TapAt({0.5f, 0.7f});
  // The timed item pays for the lift at x = 1, which leaves three in the inventory. The lift at x
  // = 3 is the second in this level and takes one.
  for (const auto [x, held] : {std::pair{1, 3}, std::pair{3, 2}}) {
    Press("Hud/Booster1");
    TapCell({x, 0});
    Settle();
    EXPECT_EQ(Held(Item::Booster1), held);
  }
  EXPECT_EQ(GameManager::Get().stats.freeHelicopterUseCount, 1);
}

TEST_F(BoosterTest, AnAdGrantsOneAndASecondTapDoesNotKillTheButton) {
  StartLevel(kQueue, 5);
  InventoryHelper::SetInventoryItem(Item::Booster1, 0);
  Press("Hud/Booster1");
  Settle();
  EXPECT_EQ(Held(Item::Booster1), 1);
  EXPECT_EQ(Armed(), BoosterType::Booster1);
  // The granted item is still unspent, so the button can put the booster away and arm it again.
  Press("Hud/Booster1");
  EXPECT_EQ(Armed(), BoosterType::None);
  Press("Hud/Booster1");
  EXPECT_EQ(Armed(), BoosterType::Booster1);
}

TEST_F(BoosterTest, ALockedButtonOnlySaysWhenItOpens) {
  openLevels["2"] = 15;
  StartLevel(kQueue, 5);
  InventoryHelper::SetInventoryItem(Item::Booster1, 0);
  Press("Hud/Booster2");
  Snapshot("booster_locked");
  EXPECT_TRUE(Shows("Unlocks at Level 15"));
  Wait(2);
  EXPECT_FALSE(Shows("Unlocks"));
  EXPECT_EQ(Armed(), BoosterType::None);
}

TEST_F(BoosterTest, ALevelLeftInMidFlightGivesItsVehicleBack) {
  StartLevel(kQueue, 5);
  Press("Hud/Booster1");
  TapCell({3, 0});
  // The car is in the air now. After the restart the taps go from the front to the back, and the
  // level is won only if the middle car is on the board again.
  Wait(1.1f);
  Restart();
  for (const int x : {5, 3, 1}) TapCell({x, 0});
  Settle();
  EXPECT_TRUE(win);
}

}  // namespace
}  // namespace lark::gameplay
