/*
 * Grants, spends and times inventory items, then compares the stored counts with what trackers,
 * labels and analytics events show. A grant may be delayed: it can be spent at once but stays
 * hidden from trackers until it is released. Timed items hold seconds and follow the clock, even
 * while the app is paused or killed. The last tests check how lists of rewards are merged,
 * reported and turned into text.
 */
#include <fmt/ranges.h>

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/inventory/inventory_analytics.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/inventory/inventory_tracker.h"
#include "support/framework_test.h"

namespace lark {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using InventoryTest = test::FrameworkTest;
using Inventory = InventoryHelper;
using enum InventoryItemType;

// So many zeros, but for the given positions.
std::string Numbers(int count, const std::map<int, int>& values) {
  // A position beyond the count makes at() throw instead of writing outside the list.
  std::vector<int> numbers(count);
  for (const auto& [position, value] : values) numbers.at(position) = value;
  return fmt::to_string(fmt::join(numbers, ","));
}

TEST_F(InventoryTest, ADelayedGrantCanBeSpentButIsNotShownUntilReleased) {
  Inventory::SetInventoryItem(Currency1, 100);
  std::vector<int> shown;
  Inventory::RegisterTracker(Owner::App(), Currency1, [&](int count) { shown.push_back(count); });
  Inventory::AddInventoryItem(Currency1, 50, "test", "", /*delayed=*/true);
  // Of the 150 held, 30 stay hidden, so the tracker hears 120. The spend of 151 fails against 150
  // and gives no notice.
  Inventory::ReduceDelayed(Currency1, 20);
  EXPECT_FALSE(Inventory::TrySpendItem(Currency1, 151, "test"));
  EXPECT_TRUE(Inventory::TrySpendItem(Currency1, 150, "test"));
  // The spend left 0 held with 30 still delayed. Releasing 99 clears just those 30; a surplus
  // carried over would distort the 5 that follows.
  Inventory::ReduceDelayed(Currency1, 99);
  Inventory::AddInventoryItem(Currency1, 5, "test");
  EXPECT_THAT(shown, ElementsAre(100, 100, 120, 0, 0, 5));
  EXPECT_THAT(TakeEventNames(), ElementsAre("inventory_gain", "inventory_spend", "inventory_gain"));
}

TEST_F(InventoryTest, AFailingGathererCostsTheEventAndNeitherTheGrantNorItsNotice) {
  std::vector<int> shown;
  Inventory::RegisterTracker(Owner::App(), Currency1, [&](int count) { shown.push_back(count); });
  AnalyticsManager::GatherAnyEventParameters().Subscribe(
      Owner::App(), [](const std::string&, Parameters&) { Fail("A gatherer fails"); });
  Inventory::AddInventoryItem(Currency1, 50, "test");
  EXPECT_TRUE(Inventory::TrySpendItem(Currency1, 20, "test"));
  EXPECT_EQ(Inventory::GetInventoryItem(Currency1), shown.back());
  EXPECT_THAT(TakeEventNames(), ElementsAre());
  // One error belongs to the gain and one to the spend.
  EXPECT_EQ(TakeErrors().size(), 2);
}

TEST_F(InventoryTest, CountsNeitherStayNegativeNorWrapRound) {
  Inventory::SetInventoryItem(Booster1, -5);
  EXPECT_EQ(Inventory::GetInventoryItem(Booster1, true), -5);
  // The negative count is treated as zero before the grant, which gives 30 and not 25.
  Inventory::AddInventoryItem(Booster1, 30, "test");
  EXPECT_EQ(Inventory::GetInventoryItem(Booster1), 30);
  Inventory::AddInventoryItem(Booster1, INT_MAX, "test");
  EXPECT_EQ(Inventory::GetInventoryItem(Booster1), INT_MAX);
}

TEST_F(InventoryTest, ATimedItemTicksOnlyOnceItIsVisible) {
  Text& label = AddText(AddCanvas(Scene::Root(), "Hud"), "");
  label.GetNode().Add<InventoryTracker>(X2Multiplier);
  Inventory::AddInventoryItem(X2Multiplier, 63, "test", "", /*delayed=*/true);
  StepSeconds(2.5f);
  EXPECT_EQ(label.GetText(), "0s");
  Inventory::ReduceDelayed(X2Multiplier, 63);
  // The 2.5 seconds spent hidden cost nothing, so 63 - 2 = 61 seconds are left.
  StepSeconds(2);
  EXPECT_EQ(label.GetText(), "1m 1s");
}

TEST_F(InventoryTest, ATimedItemFollowsTheClockAcrossAPauseAndAKill) {
  // A clock set back by 3 seconds lengthens the item to 303, but one set back by 6 forfeits it.
  const std::pair<int, int> kSecondsAwayAndLeft[] = {{100, 200}, {400, 0}, {-3, 303}, {-6, 0}};
  for (const bool isKilled : {false, true}) {
    for (const auto& [away, left] : kSecondsAwayAndLeft) {
      SetClock(DateTime::FromDate(2025, 6, 4));
      // Clears what the round before left. The first round leaves 200 seconds, which would
      // otherwise add to the next grant.
      Inventory::SetInventoryItem(UnlimitedLifeTimed, 0);
      Inventory::AddInventoryItem(UnlimitedLifeTimed, 300, "test");
      Pause();
      AdvanceClock(TimeSpan::FromSeconds(away));
      if (isKilled) {
        Kill();
        Launch();
        StartFramework();
      }
      Resume();
      EXPECT_EQ(Inventory::GetInventoryItem(UnlimitedLifeTimed), left) << away << " s away, killed: " << isKilled;
    }
  }
}

TEST_F(InventoryTest, AListIsReportedOncePerKindWithCappedAmounts) {
  std::vector<std::pair<InventoryItemType, std::int64_t>> transactions;
  InventoryAnalytics::OnResourceTransaction().Subscribe(
      Owner::App(), [&](InventoryItemType type, std::int64_t amount) { transactions.emplace_back(type, amount); });
  Inventory::AddInventoryItems({{Currency1, 50}, {Life, 20}, {Currency1, 25}, {PreBooster1, 2}, {Energy, 4}}, "shop");

  const Json gain = TakeEvent("inventory_gain");
  // The two Currency1 entries merge to 75. Life's 20 is capped at 9 in this list, while its custom
  // parameter keeps the full 20.
  EXPECT_EQ(gain["parameters"]["gain_amount"], Numbers(63, {{0, 75}, {7, 9}, {17, 2}, {23, 4}}));
  // This list is shorter and its positions differ from the gains: 17 is PreBooster1's gain of 2
  // above but reads 4 here, although 2 of that item are held.
  EXPECT_EQ(gain["parameters"]["inventory_counts"],
            Numbers(57, {{0, 2075}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 9}, {17, 4}}));
  EXPECT_EQ(gain["custom_parameters"]["currency_1_gain"], 75);
  EXPECT_EQ(gain["custom_parameters"]["life_gain"], 20);

  transactions.clear();
  InventoryAnalytics::CustomSendInventorySpend({{Energy, 2}}, {{"why", "level"}}, "menu");
  EXPECT_EQ(TakeEvent("inventory_spend")["parameters"]["why"], "level");
  EXPECT_THAT(transactions, ElementsAre(Pair(Energy, -2)));

  // An event that moves no items still carries the key, with an empty value.
  AnalyticsManager::SendEvent("popup_open");
  EXPECT_EQ(TakeEvent("popup_open")["parameters"]["inventory_counts"], "");
  const Json counts = Json::parse(InventoryAnalytics::GetInventoryAnalyticsParameters());
  EXPECT_EQ(counts.size(), 64);
  EXPECT_EQ(counts["pre_booster_1"], 2);
}

TEST_F(InventoryTest, RewardsMergeAndRead) {
  // Booster1 adds up to 1 + 2 = 3 and comes after Currency1, so the result does not keep the order
  // of arrival.
  EXPECT_THAT(Simplify({{Booster1, 1}, {Currency1, 100}, {Booster1, 2}}),
              ElementsAre(RewardData{Currency1, 100}, RewardData{Booster1, 3}));
  EXPECT_EQ(AsRewardString({{Life, 1}, {Life, 2}}), Numbers(64, {{11, 3}}));
  // A timed item's amount is in seconds: 5400 is 3600 + 1800, one hour and thirty minutes.
  const std::pair<RewardData, const char*> kTexts[] = {
      {{SkipAdTicket, 2}, "x2"}, {{Booster4, 2}, "2"}, {{Currency1, 2}, "2"}, {{Booster1Timed, 5400}, "1h 30m"}};
  for (const auto& [reward, text] : kTexts) EXPECT_EQ(reward.GetText(), text);
}

}  // namespace
}  // namespace lark
