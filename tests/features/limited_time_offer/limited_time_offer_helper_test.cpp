/*
 * Checks a timed offer of three bundles that are revealed by turning cards and sold alone or
 * together. StartAt sets the clock, initialises the helper and starts the services with a run of
 * three days, so a test picks a moment relative to that run. Opened cards and bought bundles are
 * stored, and tests kill and relaunch the game to see what survives. A new run clears them at a
 * scene change, and buying the whole offer ends the current run early.
 */
#include "features/limited_time_offer/limited_time_offer_helper.h"

#include "framework/levels/level_helper.h"
#include "framework/notifications/daily_reminder_helper.h"
#include "framework/time/date_time_utils.h"
#include "platform/preferences.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/special_offers/limited_time_offer_adapter.h"
#include "support/services_test.h"

namespace lark::features {
namespace {

using enum services::IAPItemType;
using services::IAPHelper;
using Helper = LimitedTimeOfferHelper;
using Indices = std::vector<int>;

constexpr int kOpenLevel = 30;
// Times are plain ints here; even the latest one used, 13 days after this, stays below the 32-bit
// limit of 2,147,483,647.
constexpr int kStart = 1'900'000'000;
constexpr int kLength = 3 * DateTimeUtils::kDaySeconds;

// The packed bundles: Rare, Common, Epic, Common, Legendary, Common, revealed as Epic, Legendary, Rare.
constexpr int kRare = 0, kCommon = 1, kEpic = 2, kLegendary = 4;

class LimitedTimeOfferTest : public test::ServicesTest {
 protected:
  void StartAt(int now, int start = kStart) {
    // The clock comes first, so that both Init and Start already see the wanted moment.
    SetClock(DateTimeUtils::GetDateTimeFromSeconds(now));
    Helper::Init();
    Start({{"LimitedTimeOfferEnabled", "true"},
           {"LimitedTimeOfferOpenLevel", std::to_string(kOpenLevel)},
           {"LimitedTimeOfferStartTime", std::to_string(start)},
           {"LimitedTimeOfferEndTime", std::to_string(start + kLength)}});
    LevelHelper::SetLevelIndex(kOpenLevel);
  }
};

TEST_F(LimitedTimeOfferTest, RunsFromItsStartToJustBeforeItsEndAndUntilEverythingIsBought) {
  // The start second belongs to the run and the end second does not; one level below the open
  // level is enough to keep the offer shut.
  for (const auto [now, level, active] : {std::tuple{kStart - 1, kOpenLevel, false},
                                          {kStart, kOpenLevel, true},
                                          {kStart, kOpenLevel - 1, false},
                                          {kStart + kLength - 1, kOpenLevel, true},
                                          {kStart + kLength, kOpenLevel, false}}) {
    SCOPED_TRACE(fmt::format("{} s after the start, level {}", now - kStart, level));
    StartAt(now);
    // Replaces the open level that StartAt has just set.
    LevelHelper::SetLevelIndex(level);
    EXPECT_EQ(services::LimitedTimeOfferAdapter::IsActive(), active);
    KillAndLaunch();
  }
  StartAt(kStart);
  // The clock still stands at the start of the run, so it is the purchases that close the offer.
  for (const int bundle : Helper::GetOfferedBundleIndices()) Helper::SetBoughtBundleIndex(bundle);
  EXPECT_FALSE(Helper::IsActive());
}

TEST_F(LimitedTimeOfferTest, EachCardTurnedRevealsTheNextBundleWhereverItLies) {
  StartAt(kStart);
  EXPECT_EQ(Helper::GetOfferedBundleIndices(), (Indices{kEpic, kLegendary, kRare}));
  // The cards are turned in the order 2, 0, 1, yet the bundles come as Epic, Legendary, Rare: the
  // number of cards turned so far picks the bundle, not the card's place.
  for (const auto [card, bundle] : {std::pair{2, kEpic}, {0, kLegendary}, {1, kRare}}) {
    EXPECT_FALSE(Helper::AreAllCardsOpened());
    // Has to be asked before the card is recorded, since recording it moves on to the following
    // bundle.
    EXPECT_EQ(Helper::GetNextBundleIndexToOpen(), bundle);
    Helper::SetOpenedCardIndex(card);
  }
  EXPECT_TRUE(Helper::AreAllCardsOpened());
  EXPECT_EQ(Helper::GetNextBundleIndexToOpen(), -1);
  // The order of turning is kept and not sorted, which lets the n-th opened card be matched with
  // the n-th revealed bundle.
  EXPECT_EQ(Helper::GetOpenedCardIndices(), (Indices{2, 0, 1}));
}

TEST_F(LimitedTimeOfferTest, BundlesAreSoldAloneOrTogetherWithTheirDiscounts) {
  StartAt(kStart);
  using Item = std::optional<services::IAPItemType>;
  // The common bundle is not part of the offer and has no product. An empty list stands for the
  // whole set and gives the same product as naming the three bundles.
  for (const auto& [bundles, item, discount] :
       std::vector<std::tuple<Indices, Item, int>>{{{kRare}, limited_time_offer_1, 0},
                                                   {{kEpic}, limited_time_offer_2, 0},
                                                   {{kLegendary}, limited_time_offer_3, 0},
                                                   {{kCommon}, std::nullopt, 0},
                                                   {{kRare, kEpic}, limited_time_offer_4, 25},
                                                   {{kLegendary, kRare}, limited_time_offer_5, 15},
                                                   {{kEpic, kLegendary}, limited_time_offer_6, 25},
                                                   {{kEpic, kLegendary, kRare}, limited_time_offer_7, 30},
                                                   {{}, limited_time_offer_7, 30}}) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(bundles, ",")));
    EXPECT_EQ(Helper::GetIapItemTypeByBundleIndices(bundles), item);
    if (item) EXPECT_EQ(Helper::GetDiscount(*item), discount);
  }
}

// Also for a player who bought the whole of the last run.
TEST_F(LimitedTimeOfferTest, ANewRunStartsFromFreshCardsAtTheNextSceneChange) {
  StartAt(kStart);
  Helper::UpdateEventStatus();
  Helper::SetOpenedCardIndex(1);
  for (const int bundle : Helper::GetOfferedBundleIndices()) Helper::SetBoughtBundleIndex(bundle);
  // Within the same run a scene change clears nothing, even though everything is bought.
  Helper::OnSceneUnload(SceneType::Menu);
  EXPECT_EQ(Helper::GetOpenedCardIndices(), Indices{1});

  Step();
  KillAndLaunch();
  // Ten days on, the first run of three days is long over.
  const int later = kStart + 10 * DateTimeUtils::kDaySeconds;
  StartAt(later, later);
  // Starting the game in the new run leaves the old cards in place; the scene change below clears
  // them and stores the new start time.
  EXPECT_EQ(Helper::GetOpenedCardIndices(), Indices{1});
  Helper::OnSceneUnload(SceneType::Menu);
  EXPECT_TRUE(Helper::GetOpenedCardIndices().empty());
  EXPECT_TRUE(Helper::GetBoughtBundleIndices().empty());
  EXPECT_EQ(Helper::GetPersistedData().eventStartTime, later);
  EXPECT_TRUE(Helper::IsActive());
}

TEST_F(LimitedTimeOfferTest, PopsUpAfterWinsAtItsLevelsAndRemindsEveryOtherDay) {
  StartAt(kStart);
  // Levels 35 and 41 lie six apart, while 30 shows because it is the open level and would not fall
  // into that row.
  for (const auto [level, shows] : {std::pair{kOpenLevel, true}, {35, true}, {41, true}, {36, false}, {40, false}}) {
    LevelHelper::SetLevelIndex(level);
    EXPECT_EQ(Helper::ShouldShowPopupInFlow(), shows) << level;
  }
  LevelHelper::SetLevelIndex(35);
  bool completed = false;
  // Level 35 would show the pop-up after a win, but this step was built with false. It still has
  // to call its completion, or the flow would stop there.
  LimitedTimeOfferFlowItem(false).Process([&completed] { completed = true; });
  EXPECT_TRUE(completed);

  for (const auto [day, reminded] : {std::pair{1, true}, {2, false}, {3, true}}) {
    std::vector<NotificationContent> contents;
    // Odd days add one reminder and even days none; the list is new for each day, so its size is
    // that day's count.
    Helper::ScheduleNotification(contents, day, 19);
    EXPECT_EQ(contents.size(), reminded ? 1 : 0) << day;
  }
}

TEST_F(LimitedTimeOfferTest, BundlesAreCountedOnceWithTheirGrantAlsoWhenThePurchaseEndsInALaterRun) {
  StartAt(kStart);
  Helper::StartPurchase(limited_time_offer_6, {kEpic, kLegendary}, {});
  Step();
  // The purchase is cut off after one frame and finishes in the next run, where both bundles must
  // be counted.
  KillAndLaunch();
  StartAt(kStart);
  EXPECT_EQ(Helper::GetBoughtBundleIndices(), (Indices{kEpic, kLegendary}));

  // Without its note, as when the run died before it was stored, the product still names its bundle.
  IAPHelper::StartPurchase(limited_time_offer_1, "limited_time_offer");
  Step(4);
  EXPECT_EQ(Helper::GetBoughtBundleIndices(), (Indices{kEpic, kLegendary, kRare}));
  // Marking a bundle that is already bought adds no second entry, so the count stays 3.
  Helper::SetBoughtBundleIndex(kRare);
  EXPECT_EQ(Helper::GetBoughtBundleIndices().size(), 3);
  EXPECT_FALSE(Helper::IsActive());
}

}  // namespace
}  // namespace lark::features
