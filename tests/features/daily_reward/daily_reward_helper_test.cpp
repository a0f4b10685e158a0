/*
 * Checks that the reward calendar pays once per UTC day, moves one step per claim and survives a
 * damaged date. The clock starts at 23:59, so two minutes are enough to reach the next day. Claim
 * acts as the screen does, but without asking first whether a reward is due.
 */
#include "features/daily_reward/daily_reward_helper.h"

#include "framework/levels/level_helper.h"
#include "platform/preferences.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using Rewards = DailyRewardHelper;

class DailyRewardTest : public test::FrameworkTest {
 protected:
  DailyRewardTest() {
    SetClock(DateTime::FromDate(2026, 3, 4, 23, 59));
    LevelHelper::SetLevelIndex(Rewards::kMinLevel);
  }

  // Claims whatever is due, as the screen does.
  static int Claim() {
    const int day = Rewards::GetDailyRewardDayToClaim();
    Rewards::OnClaim(day);
    return day;
  }
};

TEST_F(DailyRewardTest, OneClaimAUtcDayWalksTheWeekRoundWhateverTheGaps) {
  LevelHelper::SetLevelIndex(Rewards::kMinLevel - 1);
  EXPECT_FALSE(Rewards::ShouldGetDailyReward());
  LevelHelper::SetLevelIndex(Rewards::kMinLevel);
  ASSERT_TRUE(Rewards::ShouldGetDailyReward());

  EXPECT_EQ(Claim(), 0) << "a new install starts on the first day";
  EXPECT_FALSE(Rewards::ShouldGetDailyReward()) << "once a day";
  AdvanceClock(TimeSpan::FromMinutes(2));
  ASSERT_TRUE(Rewards::ShouldGetDailyReward()) << "00:01 is another day";

  // Gaps of several days do not move the calendar further than one step a claim.
  std::vector<int> days;
  // Each pass waits its gap, claims, and then adds a day. The gap of 3 thus follows the previous
  // claim by four days and still moves one step. After index 6 the week starts again at 0.
  for (const double gap : {0, 3, 1, 1, 5, 1, 1, 1}) {
    AdvanceClock(TimeSpan::FromDays(gap));
    ASSERT_TRUE(Rewards::ShouldGetDailyReward());
    days.push_back(Claim());
    AdvanceClock(TimeSpan::FromDays(1));
  }
  EXPECT_THAT(days, testing::ElementsAre(1, 2, 3, 4, 5, 6, 0, 1));
}

TEST_F(DailyRewardTest, ADamagedClaimDateCostsTheDayAndPaysNoSecondClaim) {
  Claim();
  // A second claim on the same day still moves the week on, so the next index is 2.
  Claim();
  platform::Prefs().SetString("DailyRewardLastClaimDate", "?garbage");
  // The unreadable date counts as a claim made today, so nothing is due until midnight has passed.
  EXPECT_FALSE(Rewards::ShouldGetDailyReward());
  AdvanceClock(TimeSpan::FromMinutes(2));
  ASSERT_TRUE(Rewards::ShouldGetDailyReward());
  EXPECT_EQ(Claim(), 2) << "the week goes on where it was";
}

TEST_F(DailyRewardTest, TheCalendarFollowsTheConfiguredVersion) {
  const std::vector<DailyRewardItemData>& days = Rewards::GetDailyRewardItems();
  ASSERT_GE(days.size(), Rewards::kCalendarDays);
  EXPECT_TRUE(days.back().isGiftBox) << "the week ends on a gift box";

  // The calendar was read above, so the launch is repeated before another version is installed.
  Relaunch();
  StartFramework();
  InstallConfig({{"DailyRewardJson", "999"}});
  EXPECT_THROW(Rewards::GetDailyRewardItems(), std::exception) << "a version that was never packed";
}

}  // namespace
}  // namespace lark::features
