/*
 * Builds a booster panel of its own over a running level and drives it with real taps, while the
 * tests call BoosterController directly for what the board would report: a booster used, and its
 * play finished. Each slot stands for another way to pay: the first has a timed item and an
 * inventory, the second is empty but has a price, the third is locked until level 30. The state of
 * a button after each step is the main thing checked.
 */
#include "gameplay/boosters/panel/booster_panel.h"

#include "engine/scene/button_scope.h"
#include "engine/ui/canvas.h"
#include "framework/inventory/inventory_helper.h"
#include "support/level_test.h"

namespace lark::gameplay::booster_panel {
namespace {

using Item = InventoryItemType;
using enum BoosterButtonState;

class BoosterPanelTest : public test::LevelTest {
 protected:
  static constexpr int kPrice = 300;

  void Open(bool isEnabled = true) {
    SetConfig("InGameBoosterEnabled", isEnabled ? "true" : "false");
    StartLevel("# VS> #", 5);
    InventoryHelper::AddInventoryItem(Item::Booster1Timed, 600, "test");
    InventoryHelper::SetInventoryItem(Item::Booster2, 0);
    // The level's own bar has boosters too. With the Hud hidden, only the panel's buttons and
    // texts can answer.
    Scene::Root().FindChild("Hud")->SetActive(false);
    Node& canvas = AddCanvas(Scene::Root(), "Panel").GetNode();
    canvas.Add<ButtonScope>("Panel");
    _bar = &AddBoosterPanel(
        canvas,
        {{{BoosterType::Booster1, Item::Booster1, Item::Booster1Timed}, "icons/helicopter", "Lift", "Tap a car"},
         {{.type = BoosterType::Booster2,
           .item = Item::Booster2,
           .timedItem = Item::Booster2Timed,
           .currencyPrice = kPrice},
          "icons/hint"},
         {{BoosterType::Booster3, Item::Booster3, Item::Booster3Timed, 30}, "icons/cone"}});
    Step(2);
  }

  // Slots count from 1 like the names of the buttons, the children of the bar from 0.
  BoosterButtonState StateOf(int slot) const { return _bar->Child(slot - 1).Get<BoosterButton>().CurrentState(); }
  BoosterButtonState Click(int slot) {
    Tap(fmt::format("Panel/Booster{}", slot));
    // Long enough for the next click to count; one that follows after half a second is ignored.
    Wait(0.8f);
    return StateOf(slot);
  }
  static int Held(Item item) { return InventoryHelper::GetInventoryItem(item); }

 private:
  Node* _bar = nullptr;
};

TEST_F(BoosterPanelTest, ATimedItemPaysTheFirstUseAndTheInventoryTheNext) {
  Open();
  // The first use leaves the three items alone, the second takes one. After the first the button
  // is Available and no longer AvailableTimed, because the timed item pays once a level.
  for (const auto [selected, held] : {std::pair{SelectedTimed, 3}, std::pair{Selected, 2}}) {
    EXPECT_EQ(Click(1), selected);
    Snapshot("booster_panel");
    EXPECT_TRUE(Shows("Lift"));
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::Booster1);
    BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
    EXPECT_EQ(Click(1), Playing);
    EXPECT_EQ(BoosterController::ActiveBoosterType(), BoosterType::None);
    EXPECT_EQ(Held(Item::Booster1), held);
    BoosterController::PlayFinished(BoosterType::Booster1);
    EXPECT_EQ(StateOf(1), Available);
  }
}

TEST_F(BoosterPanelTest, AnExhaustedBoosterIsBoughtAndSelectedOrLeadsToTheShop) {
  Open();
  // 599 pays for one booster at 300. The 299 left over are one short of a second, so that click
  // leads to the shop and takes nothing.
  InventoryHelper::SetInventoryItem(Item::Currency1, 2 * kPrice - 1);
  EXPECT_EQ(Click(2), Selected);
  BoosterController::TriggerOnBoosterUsed(BoosterType::Booster2);
  BoosterController::PlayFinished(BoosterType::Booster2);
  EXPECT_EQ(Click(2), Exhausted);
  EXPECT_EQ(Held(Item::Currency1), kPrice - 1);
  EXPECT_TRUE(IsOpen("ShopScreen"));
}

TEST_F(BoosterPanelTest, RefusesQuickBlockedLockedAndUnavailableClicks) {
  Open();
  Tap("Panel/Booster1");
  Wait(0.5f);
  // Had this quick second tap counted, it would have put the booster away and the state would be
  // AvailableTimed.
  EXPECT_EQ(Click(1), SelectedTimed);
  Tap("Panel/Close");
  EXPECT_EQ(StateOf(1), AvailableTimed);

  // The first argument is the booster that is held back, the second the one whose play holds it
  // back.
  BoosterController::AddBoosterBlock(BoosterType::Booster2, BoosterType::Booster1);
  BoosterController::TriggerOnBoosterUsed(BoosterType::Booster1);
  EXPECT_EQ(Click(2), Exhausted);
  EXPECT_EQ(Click(3), Locked);
  EXPECT_TRUE(Shows("Unlocks at Level 30"));

  BoosterController::SetAvailabilityCondition(BoosterType::Booster1, [] { return false; });
  BoosterController::PlayFinished(BoosterType::Booster1);
  EXPECT_EQ(Click(1), Unavailable);
}

TEST_F(BoosterPanelTest, StaysAwayUnlessConfigured) {
  Open(false);
  EXPECT_FALSE(CanTap("Panel/Booster1"));
  // The slider does not depend on the setting that keeps the panel away.
  BoosterSlider::Add(*Scene::Root().FindChild("Panel"), {}).UpdateText("2/5");
  EXPECT_TRUE(Shows("2/5"));
}

}  // namespace
}  // namespace lark::gameplay::booster_panel
