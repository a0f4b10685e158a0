/*
 * Drives purchases through IAPHelper against a scripted billing service and checks what the player
 * gets, what the store still holds as unconfirmed, and what is reported. A purchase has to be
 * granted, saved and then confirmed; tests kill the app or break the disk, the store or the
 * receipt between those steps and start again. Billing settings and the player's saved state
 * outlive a relaunch, which is why several tests compare running totals and put the service back
 * to normal before going on.
 */
#include <fstream>

#include "engine/core/assets.h"
#include "engine/scene/scene.h"
#include "framework/migration/migration_checker.h"
#include "framework/telemetry/segmentation_helper.h"
#include "framework/time/date_time_utils.h"
#include "platform/folders.h"
#include "platform/preferences.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/ltv_tracker.h"
#include "services/purchases/purchase_adapters.h"
#include "support/services_test.h"

namespace lark::services {
namespace {

using enum IAPItemType;
using enum InventoryItemType;
using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Le;
using testing::Pair;

constexpr auto kSuccess = IAPResultType::Success, kFail = IAPResultType::Fail;
constexpr const char* kCoin1 = "com.kivo.gridlark.coin_1";
constexpr int kStartCoins = 2000;

class PurchasesTest : public test::ServicesTest {
 protected:
  // Counts packs from the coins above the starting balance, so it holds just while coin_1 is the
  // one thing that has changed them. The division rounds down and would hide a partly granted
  // pack.
  static int PacksGranted() { return (Count(Currency1) - kStartCoins) / IAPHelper::GetRewards(coin_1).at(0).amount; }
  static bool IsCanvasUp() { return Scene::Persistent().FindChild("IAPManager/PurchaseCanvas")->IsActive(); }
  Json Unconfirmed() { return Service("billing").at("unconfirmed"); }
};

TEST_F(PurchasesTest, TheCatalogueAgreesWithTheStoreAndItself) {
  Start();
  for (const IAPItemType type : EnumValues<IAPItemType>()) {
    SCOPED_TRACE(EnumName(type));
    const IAPDataItem& item = *IAPHelper::FindItem(type);
    EXPECT_EQ(item.androidName, EnumName(type));
    EXPECT_THAT(IAPHelper::GetPriceString(type), testing::StartsWith("$"));
    EXPECT_EQ(Simplify(item.rewards).size(), item.rewards.size());
    // An item without rewards must be marked Custom, and a Custom item must have none, since
    // nothing else would deliver it.
    EXPECT_EQ(item.rewards.empty(), item.processingType == IAPDataItemProcessingType::Custom);
    const bool isSubscription = item.productType == platform::ProductType::Subscription;
    EXPECT_EQ(item.Grants(NoAds), isSubscription || type == special_offer_1 || type == only_noads_offer);
    const Json periodic = Assets::ReadJson("data/SubscriptionData.json").at("Items");
    // The count is compared with a bool: a subscription needs exactly one entry in the periodic
    // data, any other product none.
    EXPECT_EQ(std::ranges::count_if(periodic, [&](const Json& each) { return each.at("Id") == type; }), isSubscription);
  }
}

TEST_F(PurchasesTest, GrantsThenAnnouncesThenAnswersAndReports) {
  Start();
  // The subscriber runs in the middle of the purchase: the pack is already granted, but the buyer
  // has no answer yet. Its failure is logged and must not stop the answer, the confirmation or the
  // analytics.
  IAPHelper::OnItemBought().Subscribe(Owner::App(), [this](const IAPTrack&) {
    EXPECT_EQ(PacksGranted(), 1);
    EXPECT_THAT(purchaseResults, IsEmpty());
    Fail("a faulty subscriber");
  });
  // Drops the events of the start-up, so that the list below holds the purchase alone.
  TakeEvents();
  Buy(coin_1, {{"offer", 7}});

  EXPECT_THAT(purchaseResults, ElementsAre(kSuccess));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a faulty subscriber")));
  EXPECT_FALSE(IsCanvasUp());
  EXPECT_THAT(Unconfirmed(), IsEmpty());
  const Json events = TakeEvents();
  std::vector<std::string> names;
  for (const Json& event : events) names.push_back(event.at("name"));
  // An assertion rather than an expectation, because the lines below read events by position.
  ASSERT_THAT(names, ElementsAre("purchase_attempt", "inventory_gain", "purchase_approved", "in_app_purchase",
                                 "purchase_coin_1"));
  const Json approved = events[2].at("parameters");
  EXPECT_EQ(approved.at("item_id"), kCoin1);
  EXPECT_EQ(approved.at("item_price"), "1.99");
  // The shared id ties the approval to the attempt that began it.
  EXPECT_EQ(approved.at("purchase_attempt_uuid"), events[0].at("parameters").at("purchase_attempt_uuid"));
  EXPECT_TRUE(approved.contains("offer"));
  EXPECT_THAT(approved.at("order_id").get<std::string>(), testing::StartsWith("TEST."));
  EXPECT_THAT(events[1].dump(), HasSubstr("iap-shop"));
  EXPECT_THAT(AttributionEvents(), ElementsAre("purchase_coin_1"));
}

// The first run is killed that many frames into the purchase, and the second that many into its start-up.
TEST_F(PurchasesTest, IsGrantedExactlyOnceWheneverTheAppIsKilled) {
  Start();
  int charged = 0;
  for (const bool losesConfirmations : {false, true}) {
    // From 0 to 4 frames, so that the kill falls at a different stage of the purchase each time,
    // including before its first frame.
    for (int first = 0; first <= 4; ++first) {
      for (int second = 0; second <= 4; ++second) {
        SCOPED_TRACE(fmt::format("killed after {} and {} frames", first, second));
        // With confirmations lost, the store still holds an order that was already granted, and
        // the next start must recognise it instead of paying it out again.
        Service("billing", {{"loses_confirmations", losesConfirmations}});
        IAPHelper::StartPurchase(coin_1, "shop");
        Step(first);
        KillAndLaunch();
        Begin();
        Step(second);
        KillAndLaunch();
        // Reads the store's total of orders over all rounds so far, and lets confirmations through
        // again so that the last start can clear what is pending.
        charged = Service("billing", {{"loses_confirmations", false}}).at("orders");
        Start();
        ASSERT_EQ(PacksGranted(), charged);
        ASSERT_EQ(IAPHelper::GetPurchaseCountForItem(coin_1), charged);
        ASSERT_THAT(Unconfirmed(), IsEmpty());
      }
    }
  }
  // Of 2 × 5 × 5 = 50 rounds, 40 = 2 × 4 × 5 are charged, which fits the ten rounds with first at
  // 0 ending before a frame has run.
  EXPECT_EQ(charged, 40);
}

TEST_F(PurchasesTest, AGrantThatNeverReachedTheDiskIsNotConfirmed) {
  Start();
  Service("preferences", {{"disk_full", true}});
  Buy(coin_1);
  // Leaves time for a confirmation to go out wrongly. The store must keep the order, as its copy
  // is what brings the coins back after a restart.
  StepSeconds(3);
  EXPECT_EQ(Unconfirmed().size(), 1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("disk is full")));
  Service("preferences", {{"disk_full", false}});
  KillAndLaunch();
  // Checked before the start-up: the coins existed in memory alone and went with the killed run.
  // Start then grants the order again, this time with a working disk.
  ASSERT_EQ(Count(Currency1), kStartCoins);
  Start();
  EXPECT_EQ(PacksGranted(), 1);
  EXPECT_THAT(Unconfirmed(), IsEmpty());
}

TEST_F(PurchasesTest, APurchaseOfAnEarlierRunKeepsItsContextIfThatSurvived) {
  // One frame is enough to have the order charged and its context written, but not to finish the
  // purchase.
  const auto buyAndDie = [this] {
    IAPHelper::StartPurchase(coin_1, "ego", {}, {{"offer", "first"}});
    Step();
    KillAndLaunch();
  };
  Start();
  buyAndDie();
  Start();
  const Json approved = TakeEvent("purchase_approved").at("parameters");
  EXPECT_EQ(approved.at("purchase_source"), "ego");
  EXPECT_EQ(approved.at("offer"), "first");

  buyAndDie();
  const auto file = platform::Folders().data / "IAPData.json";
  // A single entry shows that the first purchase's context was removed once it had been reported.
  EXPECT_EQ(Json::parse(ReadFile(file).value()).at("savedList").size(), 1);
  // Cuts the file off in mid-list. The temporary stream closes at the end of the statement, so the
  // broken text is on disk before Start reads it.
  std::ofstream(file) << "{\"savedList\": [";
  Start();
  // Without its context the purchase is still granted, and its source falls back to "pending".
  EXPECT_EQ(TakeEvent("purchase_approved").at("parameters").at("purchase_source"), "pending");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Error loading IAP Track data")));
  EXPECT_EQ(PacksGranted(), 2);
}

TEST_F(PurchasesTest, AProductThatTheCatalogueInUseLacksIsFoundInTheOthers) {
  Start();
  IAPHelper::StartPurchase(coin_1, "shop");
  Step();
  KillAndLaunch();
  // The pending order meets a start configured for another catalogue. The coins must arrive all
  // the same, with an error that names the catalogue.
  Start({{"IAPDataJson", "404"}});
  EXPECT_GT(Count(Currency1), kStartCoins);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("IAPData404")));
}

TEST_F(PurchasesTest, EveryFailureAnswersOnceGrantsNothingAndLeavesTheWayOpen) {
  const struct {
    Json script;
    IAPItemType type;
    // The number of errors expected in the log: a plain failure or an unavailable product adds
    // none, while a store error or an unknown type adds one.
    std::size_t errors;
  } cases[] = {
      {{{"outcome", "fail"}}, coin_1, 0},
      {{{"outcome", "error"}}, coin_1, 1},
      {{{"unavailable", {kCoin1}}}, coin_1, 0},
      {Json::object(), static_cast<IAPItemType>(99), 1},
  };
  Start();
  int bought = 0;
  for (const auto& [script, type, errors] : cases) {
    SCOPED_TRACE(script.dump());
    purchaseResults.clear();
    Service("billing", script);
    Buy(type);
    EXPECT_FALSE(IsCanvasUp());
    EXPECT_EQ(TakeErrors().size(), errors);
    // The script stays in force until replaced, so it is undone here. The good purchase that
    // follows shows that the failure left nothing blocking.
    Service("billing", {{"outcome", "buy"}, {"unavailable", Json::array()}});
    Buy(coin_1);
    EXPECT_THAT(purchaseResults, ElementsAre(kFail, kSuccess));
    EXPECT_EQ(PacksGranted(), ++bought);
  }
}

TEST_F(PurchasesTest, AnAbsentStoreEndsTheStartUpAndSparesTheSubscriptions) {
  for (const char* start : {"fail", "silent"}) {
    KillAndLaunch();
    // An absent store says nothing about subscriptions, so processing a list now could wrongly end
    // them. The callback fails the test if it is called at all.
    SubscriptionAdapter::Get().processSubscriptionsOnInit = [](const auto&) { ADD_FAILURE(); };
    Service("billing", {{"start", start}});
    Start();
    // A silent store sends no failure, so the start-up has to give up by itself within this time.
    StepSeconds(6);
    EXPECT_TRUE(loadingEnded);
    EXPECT_EQ(IAPHelper::GetPriceString(coin_1), "---");
    Buy(coin_1);
  }
  // Removes the failing callback before the store becomes ready and subscriptions may be
  // processed.
  SubscriptionAdapter::Get() = {};
  Service("billing", {{"start", "ready"}});
  Step();
  Buy(coin_1);
  // The results are kept across the relaunches: one failure from each pass, then the success.
  EXPECT_THAT(purchaseResults, ElementsAre(kFail, kFail, kSuccess));
}

// After its end too, so that the weeks before it can still be paid.
TEST_F(PurchasesTest, ASubscriptionIsReportedAtEachStartWithTheTimeItRanUntil) {
  Start();
  std::vector<IAPItemType> bought;
  SubscriptionAdapter::Get().processSubscriptionPurchase = [&](auto type, bool, auto&) { bought.push_back(type); };
  Buy(limited_sub);
  Buy(coin_1);
  EXPECT_THAT(bought, ElementsAre(limited_sub));
  const int purchase = DateTimeUtils::GetSecondsSinceEpochUTC();
  // The clock moves 20 days in each pass. After 20 days the subscription still runs and is
  // reported up to the present; after 40 it is reported up to day 30, where it ended.
  for (const int days : {20, 30}) {
    AdvanceClock(TimeSpan::FromDays(20));
    KillAndLaunch();
    std::vector<std::pair<IAPItemType, int>> reported;
    SubscriptionAdapter::Get().processSubscriptionsOnInit = [&](const auto& list) { reported = list; };
    Start();
    const int until = purchase + days * DateTimeUtils::kDaySeconds;
    // The margin of 5 seconds allows for the time that passes while the app restarts.
    EXPECT_THAT(reported, ElementsAre(Pair(limited_sub, AllOf(Ge(until - 5), Le(until + 5))))) << days;
  }
}

TEST_F(PurchasesTest, PricesKeepTheirDigitsAndTakeTheirSign) {
  // Currency, price from the store, decimal mark of the device and expected text. The sign's side
  // depends on the currency, and BRL shows its digits alone.
  const char* cases[][4] = {{"EUR", "4.90", ".", "€4.90"},
                            {"DKK", "4.99", ",", "4,99 kr."},
                            {"JPY", "480", ".", "¥480"},
                            {"RUB", "99.00", ",", "99,00₽"},
                            {"BRL", "4.99", ".", "4.99"}};
  Start();
  for (const auto& [currency, price, mark, text] : cases) {
    Service("billing", {{"currency", currency}, {"prices", {{kCoin1, price}}}});
    Service("device", {{"decimal_mark", mark}});
    EXPECT_EQ(IAPHelper::GetPriceString(coin_1), text);
  }
}

TEST_F(PurchasesTest, AnOddReceiptCostsAtMostTheAnalytics) {
  Start();
  // The receipt carries JSON as a string inside JSON, hence the dump of the inner object.
  const Json redeemed = {{"Payload", Json{{"json", R"({"orderId":""})"}}.dump()}};
  for (const auto& [receipt, orderId] :
       {std::pair<std::string, const char*>{"{}", "-1"}, {redeemed.dump(), "redeem_code"}}) {
    Service("billing", {{"receipt", receipt}});
    Buy(coin_1);
    EXPECT_EQ(TakeEvent("purchase_approved").at("parameters").at("order_id"), orderId);
  }
  // This receipt can't be parsed at all. The analytics fail with an error, but the third pack is
  // granted.
  Service("billing", {{"receipt", "{"}});
  Buy(coin_1);
  EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("failed sending analytics. coin_1")));
  EXPECT_EQ(PacksGranted(), 3);
}

TEST_F(PurchasesTest, LifetimeValueSumsByCurrencyAndTheFirstPurchaseMakesAPayer) {
  Start();
  EXPECT_EQ(MigrationAdapter::Get().firstPurchaseTime(), std::nullopt);
  const int firstTime = DateTimeUtils::GetSecondsSinceEpochUTC();
  Service("billing", {{"currency", "EUR"}});
  Buy(coin_2);
  AdvanceClock(TimeSpan::FromDays(1));
  Buy(coin_3);
  Service("billing", {{"currency", "USD"}});
  Buy(coin_1);
  // The mock purchase brings the records to four but leaves the USD sum at 1.99.
  IAPHelper::TriggerOnItemBought(
      {.product = {.localizedPrice = "5", .isoCurrencyCode = "USD"}, .isMockPurchase = true});

  // Despite the key's name, sums are kept by currency without conversion: 14.98 is coin_2 and
  // coin_3 together.
  EXPECT_EQ(platform::Prefs().GetString("ltv_iap_usd"), R"({"EUR":14.98,"USD":1.99})");
  EXPECT_EQ(LTVTracker::GetIAPRecords().size(), 4);
  EXPECT_EQ(SegmentationHelper::IAPSegment(), PlayerSegment::Payer);
  EXPECT_EQ(SegmentationHelper::GetPlayerSegment(SegmentGroup::IAP).startTime, firstTime);
  // The maximum stands for no recorded time, although the segment already knows the payer; the
  // call below fills it in from the first purchase.
  EXPECT_EQ(LTVTracker::GetFirstPurchaseTimestamp(), std::numeric_limits<int>::max());
  LTVTracker::SetFirstPaymentTimeForOldPayers();
  EXPECT_EQ(LTVTracker::GetFirstPurchaseTimestamp(), firstTime);
}

}  // namespace
}  // namespace lark::services
