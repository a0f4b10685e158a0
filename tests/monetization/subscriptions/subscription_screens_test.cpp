// The membership as the player meets it: the pop-up after a win, the no-ads button and the shop's card.
#include "monetization/subscriptions/subscription_screens.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "kit/buttons.h"
#include "monetization/no_ads/no_ads_button.h"
#include "monetization/shop/shop_screen.h"
#include "monetization/subscriptions/subscription_helper.h"
#include "monetization/subscriptions/subscription_pages.h"
#include "support/menu_test.h"
#include "support/win_test.h"

namespace lark::monetization {
namespace {

using enum InventoryItemType;

// The level at which a win is followed by the offer. The tests start on it, next to it, or one
// level before it when they play a real win.
constexpr int kOfferLevel = 11;
constexpr int kStartCoins = 2000;

// Opens the menu and runs the step after a win by hand, which saves playing a level for each case.
// The shown amounts are what the player sees, and they trail the real ones until a reward is
// claimed.
class SubscriptionScreensTest : public test::MenuTest {
 protected:
  static int Shown(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type, /*isDelayed=*/true); }
  static int WeeklyCoins(IAPItemType product) {
    return SubscriptionHelper::GetSubscriptionRewards(product).at(0).amount;
  }

  // Whether the step after a win at this level shows the pop-up; it completes at once when it does not.
  bool OffersAfterWin() {
    // Cleared first, so that a completion left over from an earlier call cannot pass for this one.
    completed = false;
    SubscriptionFlowItem(true).Process([this] { completed = true; });
    Wait(0.5f);
    return IsOpen("SubscriptionScreen");
  }

  // Positions are fractions of the screen. Going from 0.8 to 0.2 turns to the next page, and from
  // 0.2 to 0.8 back to the one before.
  void SwipeAcross(float fromX, float toX) {
    Drag({fromX, 0.5f}, {toX, 0.5f}, 0.2f);
    Wait(0.5f);
  }

  bool completed = false;
};

TEST_F(SubscriptionScreensTest, ThePopUpTurnsItsPagesAndLetsTheMenuGoOnOnceBought) {
  OpenMenu(kOfferLevel);
  ASSERT_TRUE(OffersAfterWin());
  EXPECT_TRUE(CanTap("SubscriptionScreen/Monthly"));
  // The monthly page is the first, so there is nothing to its left.
  EXPECT_FALSE(CanTap("SubscriptionScreen/Left"));
  Snapshot("subscription_monthly");
  Press("SubscriptionScreen/Right");
  EXPECT_TRUE(CanTap("SubscriptionScreen/Lifetime"));
  EXPECT_FALSE(CanTap("SubscriptionScreen/Monthly"));
  SwipeAcross(0.8f, 0.2f);  // already there
  EXPECT_TRUE(CanTap("SubscriptionScreen/Lifetime"));
  SwipeAcross(0.2f, 0.8f);
  EXPECT_TRUE(CanTap("SubscriptionScreen/Monthly"));
  SwipeAcross(0.8f, 0.2f);
  EXPECT_TRUE(CanTap("SubscriptionScreen/Lifetime"));
  Press("SubscriptionScreen/Left");

  // A failure keeps the offer open and lets nothing go on.
  Press("SubscriptionScreen/Monthly");
  Press("TestStore/Cancel");
  EXPECT_TRUE(IsOpen("PurchaseFail"));
  Press("PurchaseFail/Continue");
  EXPECT_TRUE(IsOpen("SubscriptionScreen"));
  // The flow's callback is held back for as long as the offer is open, whatever happens in the
  // store meanwhile.
  EXPECT_FALSE(completed);

  Press("SubscriptionScreen/Monthly");
  Press("TestStore/Buy");
  // The flow goes on with the purchase itself and does not wait for the success screen or the
  // reward to be dismissed.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(IsOpen("SubscriptionScreen"));
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("Welcome Aboard"));
  // The weekly coins are not shown before the claim, so the counter still stands at its starting
  // amount.
  EXPECT_EQ(Shown(Currency1), kStartCoins);
  TapWhenReady("RewardScreen/Claim");
  Settle();
  EXPECT_EQ(Shown(Currency1), kStartCoins + WeeklyCoins(IAPItemType::limited_sub));
  EXPECT_EQ(Shown(NoAds), 1);

  // A member is offered nothing more.
  EXPECT_FALSE(OffersAfterWin());
  // With no pop-up to wait for, the step has to complete by itself, or the menu would hang after a
  // member's win.
  EXPECT_TRUE(completed);
  EXPECT_FALSE(CanTap("Menu/NoAds"));
}

TEST_F(SubscriptionScreensTest, TheOfferFollowsOnlyWinsOnItsLevels) {
  // Level 12 must stay quiet and level 11 must offer. The quiet one runs first, so no earlier
  // offer can be the reason for its silence.
  for (const int level : {kOfferLevel + 1, kOfferLevel}) {
    OpenMenu(level);
    EXPECT_EQ(OffersAfterWin(), level == kOfferLevel) << level;
    SubscriptionFlowItem(false).Process([] {});
    Quit();
  }
  // The level that has just made the offer, so the switch is the one thing that can hold it back.
  SetConfig("SubscriptionEnabled", "false");
  OpenMenu(kOfferLevel);
  EXPECT_FALSE(OffersAfterWin());
  EXPECT_TRUE(completed);
}

TEST_F(SubscriptionScreensTest, TheNoAdsButtonRestsUnderItsOfferAndGoesWhenNoAdsIsBought) {
  OpenMenu();
  // Kept by reference while the offer opens and closes above it, so the checks below look at the
  // same button throughout.
  const auto& button = Scene::FindActive<NoAdsButton>()->GetNode().Get<kit::ButtonView>();
  Press("Menu/NoAds");
  EXPECT_TRUE(IsOpen("SubscriptionScreen"));
  // Locked while its own offer is up, so that it cannot open a second one. Closing the offer has
  // to free it again.
  EXPECT_FALSE(button.IsSelfInteractable());
  // Leaves the offer on its second page on purpose, so that the next opening shows whether the
  // page is reset.
  Press("SubscriptionScreen/Right");
  Press("SubscriptionScreen/Close");
  EXPECT_TRUE(button.IsSelfInteractable());

  // It opens again on the monthly page.
  Press("Menu/NoAds");
  EXPECT_TRUE(CanTap("SubscriptionScreen/Monthly"));
  Press("SubscriptionScreen/Right");
  EXPECT_TRUE(CanTap("SubscriptionScreen/Lifetime"));
  Press("SubscriptionScreen/Close");

  // Bought elsewhere, it goes at once.
  Press("Menu/Shop");
  auto& shop = dynamic_cast<ShopScreen&>(*ScreenManager::FindOpen(ScreenType::ShopScreen));
  // The item may lie outside the visible part of the shop, so it is brought into view and the
  // scroll given time to end before the press.
  shop.ScrollTo({ShopItemType::OnlyNoAds});
  Wait(1);
  Press("ShopScreen/OnlyNoAds");
  Press("TestStore/Buy");
  Press("PurchaseSuccess/Continue");
  Press("ShopScreen/Close");
  // No ads came here from the shop's own item and not from a membership. Either way the button has
  // lost its purpose.
  EXPECT_FALSE(CanTap("Menu/NoAds"));
}

TEST_F(SubscriptionScreensTest, TheShopCardSellsForLifeClosesTheShopAndThenHides) {
  OpenMenu();
  Press("Menu/Shop");
  auto& shop = dynamic_cast<ShopScreen&>(*ScreenManager::FindOpen(ScreenType::ShopScreen));
  shop.ScrollTo({ShopItemType::LimitedSub});
  Wait(1);
  Snapshot("subscription_card");
  // The card has the same two pages as the pop-up, and the lifetime offer is on the second.
  Press("ShopScreen/Right");
  Press("ShopScreen/Lifetime");
  Press("TestStore/Buy");
  // Checked before the success screen is dismissed: the shop closes with the purchase, which
  // clears the way for the reward.
  EXPECT_FALSE(IsOpen("ShopScreen"));
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("Member for Life"));
  TapWhenReady("RewardScreen/Claim");
  Settle();
  // The lifetime product pays its own weekly amount, so it is looked up by product and not taken
  // from the monthly one.
  EXPECT_EQ(Shown(Currency1), kStartCoins + WeeklyCoins(IAPItemType::lifetime_sub));
  Press("Menu/Shop");
  EXPECT_FALSE(CanTap("ShopScreen/Monthly"));
  EXPECT_FALSE(Shows("Membership"));
}

// The card fills the shop's width, so a finger that means to scroll on past it lands on it.
TEST_F(SubscriptionScreensTest, TheShopCardTurnsSidewaysAndLetsTheShopScrollPastIt) {
  OpenMenu();
  Press("Menu/Shop");
  auto& shop = dynamic_cast<ShopScreen&>(*ScreenManager::FindOpen(ScreenType::ShopScreen));
  shop.ScrollTo({ShopItemType::LimitedSub});
  Wait(1);
  const auto& card = *shop.GetNode().FindInChildren<SubscriptionPages>();
  // Drag takes fractions of the screen, so the card's centre is turned from world to screen units
  // and divided by the height. A centre at 600 on a viewport 1200 high gives 0.5.
  const float y = Canvas::WorldToScreen(card.GetNode().Get<RectTransform>().WorldCenter()).y / Viewport::Size().y;
  Drag({0.8f, y}, {0.2f, y}, 0.2f);
  Wait(0.5f);
  EXPECT_TRUE(CanTap("ShopScreen/Lifetime"));

  const auto& scroll = *shop.GetNode().FindInChildren<ScrollView>();
  const float before = scroll.ScrollPosition();
  // Starts at the same height as the sideways drag and so lands on the card again. Just the
  // direction differs, and that has to decide whether the card or the shop moves.
  Drag({0.5f, y}, {0.5f, y + 0.3f}, 0.3f);
  Wait(0.5f);
  EXPECT_GT(scroll.ScrollPosition(), before + 200);
}

TEST_F(SubscriptionScreensTest, SwitchedOffTheButtonAndTheCardAreGone) {
  // Each switch is paired with the place where its effect shows. Without subscriptions the no-ads
  // button stays but opens another offer, and the shop has no card. Without the no-ads structure
  // the button itself is gone.
  for (const auto& [key, button] :
       {std::pair{"SubscriptionEnabled", "ShopScreen"}, {"NoAdsStructureEnabled", "Menu"}}) {
    SetConfig(key, "false");
    OpenMenu();
    // Compared as a view, because comparing two character pointers would compare their addresses
    // and not the text.
    if (std::string_view(button) == "Menu") {
      EXPECT_FALSE(CanTap("Menu/NoAds"));
    } else {
      Press("Menu/NoAds");
      EXPECT_TRUE(IsOpen("SpecialOffer1"));
      Press("SpecialOffer1/Close");
      Press("Menu/Shop");
      EXPECT_FALSE(Shows("Membership"));
    }
    Quit();
    // Put back on, so that the second case runs with its own switch as the single one off.
    SetConfig(key, "true");
  }
}

// A member is offered no second month, but the store may deliver one: here a purchase that waited for approval, which
// comes forty days after the month that went through. The weeks of the first month are kept, and none is paid twice.
TEST_F(SubscriptionScreensTest, AMonthThatTheStoreDeliversLaterKeepsTheWeeksOfTheFirst) {
  constexpr int kDay = DateTimeUtils::kDaySeconds;
  const auto coins = [] { return InventoryHelper::GetInventoryItem(Currency1); };
  // Claims a reward screen if the launch brought one up, and settles before and after so that the
  // coins have landed when they are counted.
  const auto claimWeeks = [this] {
    Settle();
    if (IsOpen("RewardScreen")) TapWhenReady("RewardScreen/Claim");
    Settle();
  };
  OpenMenu();
  // The first purchase stays pending and makes the player no member, which is why the offer can be
  // opened and bought once more after the restart.
  Service("billing", {{"outcome", "defer"}});
  Press("Menu/NoAds");
  Press("SubscriptionScreen/Monthly");
  Press("PurchaseSuccess/Continue");
  Kill();
  Launch();
  Settle();
  // The second purchase goes through at once. Its day is day 0 of the count below, and it pays the
  // first week.
  Service("billing", {{"outcome", "buy"}});
  Press("Menu/NoAds");
  Press("SubscriptionScreen/Monthly");
  Press("PurchaseSuccess/Continue");
  TapWhenReady("RewardScreen/Claim");
  Settle();
  const int weekly = WeeklyCoins(IAPItemType::limited_sub);
  ASSERT_EQ(coins(), kStartCoins + weekly);

  Service("clock", {{"advance_seconds", 40 * kDay}});
  Service("billing", {{"approve_pending", true}});
  Settle();
  // Day 40. The 2 are the payments that come with each of the two purchases. The 4 are the later
  // weeks of the first month, due on days 7, 14, 21 and 28, which the new month must not wipe out.
  EXPECT_EQ(coins(), kStartCoins + (2 + 4) * weekly);

  Kill();
  Service("clock", {{"advance_seconds", 10 * kDay}});
  Launch();
  claimWeeks();
  // Day 50. One week of the second month has passed since day 40, the one due on day 47.
  EXPECT_EQ(coins(), kStartCoins + (2 + 4 + 1) * weekly);
  // The shown amount has caught up with the real one, so nothing is left hanging between booking
  // and reveal.
  EXPECT_EQ(Shown(Currency1), coins());

  // The second month ends on day 70: three more of its weeks, and nothing of the first.
  Kill();
  Service("clock", {{"advance_seconds", 30 * kDay}});
  Launch();
  claimWeeks();
  // Day 80, past the end. The weeks of days 54, 61 and 68 join that of day 47, which makes 4 for
  // the second month and ten payments in all.
  EXPECT_EQ(coins(), kStartCoins + (2 + 4 + 4) * weekly);
}

// Uses the fixture that plays levels, since here the offer has to come out of a real win and not
// out of a step run by hand.
class SubscriptionAfterWinTest : public test::WinTest {};

TEST_F(SubscriptionAfterWinTest, TheWinThatLeadsToAnOfferLevelEndsWithTheOfferInTheMenu) {
  // Starts on level 10, because the offer looks at the level the win leads to, which is 11.
  LaunchAt(kOfferLevel - 1, {{"SubscriptionEnabled", "true"}});
  Win();
  Claim();
  WaitUntil([this] { return IsOpen("SubscriptionScreen"); }, "the offer after the win");
  // The offer may still be coming in when it is first seen as open, so the tap waits until the
  // button takes it.
  TapWhenReady("SubscriptionScreen/Close");
  Settle();
  EXPECT_TRUE(CanTap("Menu/Play"));
}

}  // namespace
}  // namespace lark::monetization
