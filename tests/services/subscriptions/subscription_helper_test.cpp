// What a subscription pays and when, what ends with it, and when it is offered.
#include <gmock/gmock.h>

#include "engine/core/enum_names.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/time/date_time_utils.h"
#include "services/rewards/reward_screen_helper.h"
#include "services/subscriptions/subscription_helper.h"
#include "support/services_test.h"

namespace lark::services {
namespace {

using enum IAPItemType;
using enum InventoryItemType;
using services::RewardScreenHelper;
using services::RewardScreenType;

constexpr int kStartCoins = 2000;

class SubscriptionTest : public test::ServicesTest {
 protected:
  // Up to the frames in which the store reports the running subscriptions.
  void Open(int frames = 6) {
    Begin();
    SubscriptionHelper::Init();
    Step(frames);
  }

  void Relaunch(int frames = 6) {
    KillAndLaunch();
    Open(frames);
  }

  static int WeeklyCoins(IAPItemType product) {
    const std::vector<RewardData> weekly = SubscriptionHelper::GetSubscriptionRewards(product);
    return std::ranges::find(weekly, Currency1, &RewardData::type)->amount;
  }
};

// Weeks count from the purchase, so the days left over from one launch count towards the next; a clock that is set
// back pays nothing twice.
TEST_F(SubscriptionTest, PaysEachWholeWeekOnceWhenItHasEnded) {
  Open();
  Buy(limited_sub);
  const int weekly = WeeklyCoins(limited_sub);
  EXPECT_EQ(Count(NoAds), 1);
  EXPECT_EQ(Count(Currency1), kStartCoins + weekly);
  ASSERT_EQ(SubscriptionHelper::GetPersistedData().items.size(), 1);
  EXPECT_FALSE(SubscriptionHelper::GetPersistedData().items[0].purchaseUuid.empty());

  // The month ends on the 30th day: the last step finds it gone.
  const struct {
    int days, weeks;
  } steps[] = {{20, 2}, {6, 1}, {-6, 0}, {2, 0}, {7, 1}};
  int coins = Count(Currency1);
  for (const auto& [days, weeks] : steps) {
    SCOPED_TRACE(days);
    AdvanceClock(TimeSpan::FromDays(days));
    Relaunch();
    coins += weeks * weekly;
    EXPECT_EQ(Count(Currency1), coins);
    const auto shown = RewardScreenHelper::GetRewardData(RewardScreenType::SubscriptionWeeklyRewards);
    EXPECT_EQ(shown.value_or(std::vector<RewardData>()).size(),
              weeks * SubscriptionHelper::GetSubscriptionRewards(limited_sub).size());
    EXPECT_EQ(Count(NoAds), 1);
  }
  AdvanceClock(TimeSpan::FromDays(2));
  Relaunch();
  EXPECT_EQ(Count(Currency1), coins);
  EXPECT_TRUE(SubscriptionHelper::GetPersistedData().items.empty());
  EXPECT_EQ(Count(NoAds), 0);
}

// Launches after the purchase, in days; the last comes after the month's end.
struct LateLaunches {
  std::vector<int> days;
  int weeksAtTheLast;
};

class SubscriptionLateTest : public SubscriptionTest, public testing::WithParamInterface<LateLaunches> {};

// The month holds four whole weeks, which are the player's however late the first launch after its end comes.
TEST_P(SubscriptionLateTest, TheWeeksBeforeTheEndArePaidAfterIt) {
  Open();
  Buy(limited_sub);
  const int weekly = WeeklyCoins(limited_sub);
  int day = 0, coins = Count(Currency1);
  for (const int launchDay : GetParam().days) {
    AdvanceClock(TimeSpan::FromDays(launchDay - day));
    day = launchDay;
    coins = Count(Currency1);
    Relaunch();
  }
  EXPECT_EQ(Count(Currency1), coins + GetParam().weeksAtTheLast * weekly);
  const auto shown = RewardScreenHelper::GetRewardData(RewardScreenType::SubscriptionWeeklyRewards);
  EXPECT_EQ(shown.value_or(std::vector<RewardData>()).size(),
            GetParam().weeksAtTheLast * SubscriptionHelper::GetSubscriptionRewards(limited_sub).size());
  EXPECT_TRUE(SubscriptionHelper::GetPersistedData().items.empty());
  EXPECT_EQ(Count(NoAds), 0);
  AdvanceClock(TimeSpan::FromDays(7));
  Relaunch();
  EXPECT_EQ(Count(Currency1), coins + GetParam().weeksAtTheLast * weekly) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Launches, SubscriptionLateTest,
                         testing::Values(LateLaunches{{20, 31}, 2}, LateLaunches{{40}, 4}, LateLaunches{{29, 100}, 0}),
                         [](const auto& info) { return "LastOnDay" + std::to_string(info.param.days.back()); });

TEST_F(SubscriptionTest, AWeekIsPaidOnceWhereverTheAppIsKilled) {
  Open();
  Buy(lifetime_sub);
  int coins = Count(Currency1);
  for (int frames = 0; frames <= 6; ++frames) {
    SCOPED_TRACE(fmt::format("killed after {} frames", frames));
    AdvanceClock(TimeSpan::FromDays(7));
    Relaunch(frames);
    Relaunch();
    coins += WeeklyCoins(lifetime_sub);
    ASSERT_EQ(Count(Currency1), coins);
  }
}

TEST_F(SubscriptionTest, AProductIsHeldOnceAndPaysOnceAWeek) {
  Open();
  Buy(lifetime_sub);
  Buy(lifetime_sub);
  EXPECT_EQ(SubscriptionHelper::GetPersistedData().items.size(), 1);

  // As an earlier build stored a second purchase.
  const Json held = {{"Id", static_cast<int>(lifetime_sub)}, {"StartTime", DateTimeUtils::GetSecondsSinceEpochUTC()}};
  PersistenceManager::Set(PersistedItem<std::string>{"SubscriptionPersistedData", ""},
                          Json{{"LastRewardCollectTime", held["StartTime"]}, {"Items", {held, held}}}.dump());
  Step();
  const int coins = Count(Currency1);
  AdvanceClock(TimeSpan::FromDays(7));
  Relaunch();
  EXPECT_EQ(SubscriptionHelper::GetPersistedData().items.size(), 1);
  EXPECT_EQ(Count(Currency1), coins + WeeklyCoins(lifetime_sub));
}

// A second purchase of the product, on this day after the first.
struct BoughtAgain {
  std::string name;
  int day;
  bool relaunchedTheDayBefore;
  int weeksOfTheFirst;

  friend void PrintTo(const BoughtAgain& again, std::ostream* out) { *out << again.name; }
};

class SubscriptionAgainTest : public SubscriptionTest, public testing::WithParamInterface<BoughtAgain> {};

// Buying the product again ends the term that the store held: its whole weeks, up to its end or to the purchase, are
// paid then, whether or not the app was started in between, and none of them again at a later start. The second
// month counts from the second purchase.
TEST_P(SubscriptionAgainTest, PaysTheWeeksOfTheTermItReplaces) {
  const auto& [name, day, relaunched, weeksOfTheFirst] = GetParam();
  Open();
  const int weekly = WeeklyCoins(limited_sub);
  const int coins = Count(Currency1);
  Buy(limited_sub);
  AdvanceClock(TimeSpan::FromDays(day - 1));
  if (relaunched) Relaunch();
  AdvanceClock(TimeSpan::FromDays(1));
  Buy(limited_sub);
  EXPECT_EQ(Count(Currency1), coins + (2 + weeksOfTheFirst) * weekly);
  EXPECT_GT(Count(NoAds), 0);
  ASSERT_EQ(SubscriptionHelper::GetPersistedData().items.size(), 1);

  AdvanceClock(TimeSpan::FromDays(10));
  Relaunch();
  EXPECT_EQ(Count(Currency1), coins + (2 + weeksOfTheFirst + 1) * weekly);
  AdvanceClock(TimeSpan::FromDays(30));
  Relaunch();
  EXPECT_EQ(Count(Currency1), coins + (2 + weeksOfTheFirst + 4) * weekly);
  EXPECT_TRUE(SubscriptionHelper::GetPersistedData().items.empty());
}

INSTANTIATE_TEST_SUITE_P(Purchases, SubscriptionAgainTest,
                         testing::Values(BoughtAgain{"AfterTheEndInOneRun", 40, false, 4},
                                         BoughtAgain{"WithinTheMonthInOneRun", 17, false, 2},
                                         BoughtAgain{"WithinTheMonthAfterAStart", 17, true, 2},
                                         BoughtAgain{"AfterTheEndAfterAStart", 40, true, 4}),
                         [](const auto& info) { return info.param.name; });

class SubscriptionEndTest : public SubscriptionTest, public testing::WithParamInterface<std::optional<IAPItemType>> {};

TEST_P(SubscriptionEndTest, NoAdsEndsWithTheMonthUnlessSomethingElseGrantsIt) {
  Open();
  if (GetParam()) Buy(*GetParam());
  Buy(limited_sub);
  AdvanceClock(TimeSpan::FromDays(31));
  Relaunch();
  EXPECT_EQ(Count(NoAds) > 0, GetParam().has_value());
}

INSTANTIATE_TEST_SUITE_P(Others, SubscriptionEndTest,
                         testing::Values(std::nullopt, std::optional(only_noads_offer), std::optional(lifetime_sub)),
                         [](const auto& info) { return info.param ? EnumName(*info.param) : std::string("Nothing"); });

TEST(SubscriptionDataTest, APurchasePaysTheWeeklyRewardsAndTheOfferFollowsItsLevels) {
  const SubscriptionData data = ParseSubscriptionData(Json::parse(R"({"Items": [{"Id": 37, "RenewType": 2, "Rewards": [
      {"RenewType": 0, "RewardData": {"Type": 0, "Amount": 10}},
      {"RenewType": 1, "RewardData": {"Type": 1, "Amount": 2}},
      {"RenewType": 3, "RewardData": {"Type": 0, "Amount": 99}},
      {"RenewType": 1, "RewardData": {"Type": 0, "Amount": 70}}]}]})"));
  EXPECT_EQ(data.Get(limited_sub).WeeklyRewards(), (std::vector<RewardData>{{Booster1, 2}, {Currency1, 70}}));
  EXPECT_THROW(data.Get(lifetime_sub), Error);
  EXPECT_THROW(ParseSubscriptionData(Json::parse(R"({"Items": [{"Id": 37, "RenewType": 2, "Rewards": [
      {"RenewType": 7, "RewardData": {"Type": 0, "Amount": 10}}]}]})")),
               Error);

  for (const int level : {11, 14, 17, 23, 29, 35}) EXPECT_TRUE(SubscriptionHelper::IsSubscriptionLevel(level)) << level;
  for (const int level : {10, 12, 20, 21, 22, 24, 28}) {
    EXPECT_FALSE(SubscriptionHelper::IsSubscriptionLevel(level)) << level;
  }
}

}  // namespace
}  // namespace lark::services
