/*
 * Walks through rewarded ads, purchases and skip tickets with the test ad and the test store, and
 * checks the answers, the coins and the screen. Requests append their outcomes to answers and
 * results through callbacks, so a test can check their order at the end. Where an outcome is not
 * chosen on the store's sheet, Service sets it on the billing side.
 */
#include <gmock/gmock.h>

#include "engine/scene/button_scope.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "framework/inventory/inventory_helper.h"
#include "kit/frames.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/skip_ad_tracker.h"
#include "services/purchases/iap_helper.h"
#include "support/level_test.h"

namespace lark::services {
namespace {

using testing::ElementsAre;

class AdsAndPurchasesJourney : public test::LevelTest {
 protected:
  void SetUp() override {
    // The banner is switched on before the level starts, so that it is there from the first frame
    // the tests look at.
    SetConfig("BannerEnabled", "true");
    StartLevel("# VS> # #", 5);
    coinsBefore = Coins();
  }
  void AskForAd() {
    AdManagerAdapter::ShowRewardedAd({"test"}, [this](AdShowResult result) { answers.push_back(result); });
  }
  // Returns once the screen is still, which need not mean that a result is in: the callback may
  // wait for a tap on the sheet or for a later approval.
  void Buy() {
    IAPHelper::StartPurchase(IAPItemType::coin_1, "test", [this](IAPResultType result) { results.push_back(result); });
    Settle();
  }
  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }

  int coinsBefore = 0;
  std::vector<AdShowResult> answers;
  std::vector<IAPResultType> results;
};

TEST_F(AdsAndPurchasesJourney, TheTestAdCanBeClosedEvenWithTheGamesInputOff) {
  EXPECT_TRUE(Shows("A banner would be here"));
  Snapshot("banner");
  // The ad has to take the tap although input is off, and must leave it off when it closes. Closed
  // early, it answers Failed; the second one runs to its end during Settle and answers Success.
  Pointer::SetEnabled(false);
  AskForAd();
  Wait(1.2f);
  Snapshot("test_ad");
  EXPECT_THAT(State().buttons, ElementsAre("TestAd/Close"));
  Tap("TestAd/Close");
  Settle();
  EXPECT_FALSE(Pointer::IsEnabled());
  AskForAd();
  Settle();
  EXPECT_THAT(answers, ElementsAre(AdShowResult::Failed, AdShowResult::Success));
}

TEST_F(AdsAndPurchasesJourney, APageStaysClearOfTheBannerUntilNoAdsIsBought) {
  const auto& body = kit::Page(AddCanvas(Scene::Root(), "Test"), "Page").body.Get<RectTransform>();
  // World y is 0 at the centre of the canvas, so adding half the height gives the distance from
  // the bottom edge: 154 above the banner, 0 once it is gone.
  const auto gap = [&] { return body.WorldBounds().min.y + Canvas::kHeight / 2; };
  Step();
  EXPECT_NEAR(gap(), 154, 0.01f);
  Service("billing", {{"outcome", "buy"}});
  IAPHelper::StartPurchase(IAPItemType::only_noads_offer, "test");
  Settle();
  EXPECT_NEAR(gap(), 0, 0.01f);
  EXPECT_FALSE(Shows("Test ad"));
}

TEST_F(AdsAndPurchasesJourney, TheSheetBuysOrCancels) {
  Buy();
  EXPECT_TRUE(Shows("No money is charged"));
  EXPECT_THAT(State().buttons, testing::UnorderedElementsAre("TestStore/Buy", "TestStore/Cancel"));
  Snapshot("sheet");
  Tap("TestStore/Cancel");
  Settle();
  EXPECT_EQ(Coins(), coinsBefore);
  EXPECT_EQ(TakeEventsNamed("purchase_failed").at(0).at("fail_reason"), "UserCancelled");
  Buy();
  // The resize comes while the sheet is open, so the purchase must survive the new layout.
  Resize({768, 1024});
  Step();
  Snapshot("sheet_wide");
  Tap("TestStore/Buy");
  Settle();
  Snapshot("banner_wide");
  EXPECT_GT(Coins(), coinsBefore);
  EXPECT_THAT(results, ElementsAre(IAPResultType::Fail, IAPResultType::Success));
}

TEST_F(AdsAndPurchasesJourney, APendingPurchaseSaysSoAndEndsInThisRunOrALaterOne) {
  const auto defer = [this] {
    Service("billing", {{"outcome", "defer"}});
    Buy();
    EXPECT_TRUE(Shows("Your purchase is pending!"));
    Tap("PurchaseSuccess/Continue");
    Settle();
  };
  defer();
  Buy();
  EXPECT_EQ(Coins(), coinsBefore);
  Service("billing", {{"approve_pending", true}});
  Settle();
  EXPECT_THAT(results, ElementsAre(IAPResultType::Fail, IAPResultType::Success));

  const int coins = Coins();
  defer();
  Kill();
  Launch();
  Settle();
  Service("billing", {{"approve_pending", false}});
  Settle();
  // The refusal reaches a later run, yet the event still names its source, so that has to be kept
  // across the kill.
  EXPECT_EQ(TakeEventsNamed("purchase_failed").at(0).at("purchase_source"), "test");
  EXPECT_EQ(Coins(), coins);
}

TEST_F(AdsAndPurchasesJourney, TheLastTicketTearsAndThenTheAdIconIsBack) {
  Canvas& canvas = AddCanvas(Scene::Root(), "Test", SortingLayer::Overlay);
  canvas.GetNode().Add<ButtonScope>("Test");
  const kit::ButtonView& button = RewardedAdButton(canvas, "Free", [this] { AskForAd(); });
  // A ticket takes the place of the ad icon, so a hidden icon stands for a ticket.
  const auto showsTicket = [&] { return !button.GetIcon().GetNode().IsActive(); };
  EXPECT_FALSE(showsTicket());
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 2);
  // The tickets go 2, 1, 0. At 0.7 s the torn one still shows; at 1.3 s the button shows the next
  // ticket after the first tap and the ad icon after the second.
  for (const bool isLast : {false, true}) {
    Step();
    Snapshot("ticket");
    Tap("Test/Ad");
    Wait(0.7f);
    Snapshot("ticket_torn");
    EXPECT_TRUE(showsTicket());
    Wait(0.6f);
    EXPECT_EQ(showsTicket(), !isLast);
  }
  Snapshot("ticket_gone");
  EXPECT_THAT(answers, ElementsAre(AdShowResult::Skipped, AdShowResult::Skipped));
}

}  // namespace
}  // namespace lark::services
