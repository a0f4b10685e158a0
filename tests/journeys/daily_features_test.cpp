/*
 * Plays the daily reward and the daily quests through the menu, with the clock set by hand where a
 * test depends on the date. Quest progress is added straight through the quest helper, and claims
 * are made by tapping, as a player would. The tests then compare three views of the result: the
 * saved preferences and counts, what the screen shows, and the events sent. Day changes are made
 * either between two launches or under an open screen, which are separate paths through the code.
 */
#include <gmock/gmock.h>

#include "features/daily_quests/daily_quest_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "platform/desktop/desktop_clock.h"
#include "support/journey_test.h"

namespace lark::features {
namespace {

using testing::ElementsAre;
using Quests = DailyQuestHelper;
using enum DailyQuestId;

class DailyFeaturesJourney : public test::JourneyTest {
 protected:
  DailyFeaturesJourney() {
    SkipConsent();
    SetConfig("DailyRewardEnabled", "true");
    SetConfig("DailyQuestEnabled", "true");
    // The free chest is off and the rating counts as given, which leaves the menu to the features
    // under test. The exact screen lists below would fail on one more popup.
    SetConfig("FreeChestEnabled", "false");
    SetPref("IsRated", 1);
  }

  void SetClock(DateTime utc) { Device().Get<platform::DesktopClock>().Set(utc); }
  void OpenMenu() {
    Launch();
    Settle();
    ASSERT_EQ(State().scene, "Menu");
  }
  // With visible set this reads the amount as shown to the player, which can lag behind the owned
  // amount while a reward waits for its panel.
  static int Coins(bool visible = false) {
    return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, visible);
  }
};

TEST_F(DailyFeaturesJourney, TheFirstVisitOfEachUtcDayOffersTheNextDayOfTheWeek) {
  SetPref("MainLevelIndex", 7);
  // One minute before midnight UTC, so that the later jump to 00:01 is a new day after just two
  // minutes.
  SetClock(DateTime::FromDate(2026, 3, 4, 23, 59));
  OpenMenu();
  ASSERT_THAT(State().screens, ElementsAre("DailyRewardScreen"));
  EXPECT_THAT(State().buttons, ElementsAre("DailyRewardScreen/Day1", "DailyRewardScreen/Claim"));
  Snapshot("daily_reward");
  const int coins = Coins();
  Tap("DailyRewardScreen/Claim");
  EXPECT_EQ(Coins(), coins + 100) << "granted at the press";
  Settle();
  EXPECT_THAT(State().screens, ElementsAre());
  // The stored index counts from 0: claiming Day1 stores 0, and claiming Day2 stores 1.
  EXPECT_EQ(Prefs().at("LastClaimedDailyRewardIndex"), 0);

  Quit();
  OpenMenu();
  EXPECT_THAT(State().screens, ElementsAre()) << "the same day";

  // Two minutes later it is another UTC day; the day's own tile claims as well as the button.
  Quit();
  SetClock(DateTime::FromDate(2026, 3, 5, 0, 1));
  OpenMenu();
  ASSERT_THAT(State().screens, ElementsAre("DailyRewardScreen"));
  Tap("DailyRewardScreen/Day2");
  // Day 1 pays 100 and day 2 pays 150, so the total is 250 above the start.
  EXPECT_EQ(Coins(), coins + 100 + 150);
  EXPECT_THAT(State().buttons, ElementsAre()) << "one press claims once";
  Settle();
  EXPECT_THAT(State().screens, ElementsAre());
  EXPECT_EQ(Prefs().at("LastClaimedDailyRewardIndex"), 1);
}

TEST_F(DailyFeaturesJourney, ClaimsAndAnAdFillTheBarAndOpenItsGifts) {
  SetConfig("DailyRewardEnabled", "false");
  SetPref("MainLevelIndex", 15);  // past the quests' open level
  OpenMenu();
  EXPECT_FALSE(Shows("!")) << "nothing to claim yet";
  Quests::AddDailyQuestProgression(LevelWin, 3);
  Quests::AddDailyQuestProgression(Booster1Use, 1);
  // Progress was added without a screen taking part, so the event is raised by hand before the
  // badge is looked for.
  Quests::OnButtonNotificationChange().Raise();
  EXPECT_TRUE(Shows("!"));
  // Drops earlier claim events, so that the list read at the end holds just the claims made from
  // here on.
  TakeEventsNamed("daily_quest_claim");

  Tap("Menu/DailyQuest");
  Settle();
  EXPECT_TRUE(Shows("0/100") && Shows("3/3") && Shows("Use 1 Hint booster"));
  const int coins = Coins();
  const auto& gifts = Quests::GetRewardData();

  // 25 stars, then 20 more pass the first gift's 30. Of two buttons with one name, a tap takes the last made.
  Tap("DailyQuestScreen/Claim");
  Settle();
  EXPECT_EQ(Quests::GetCollectedStarCount(), 25);
  EXPECT_FALSE(Shows("Use 1 Helicopter booster")) << "the claimed row gives way";
  Tap("DailyQuestScreen/Claim");
  Settle();
  Snapshot("daily_quest_gift");
  // The two claims make 25 + 20 = 45 stars, past the gift at 30 and short of the one at 60. The
  // coins are owned at once, though the visible count stays behind until Continue.
  EXPECT_EQ(Coins(), coins + gifts[0][0].amount);
  EXPECT_EQ(Coins(true), coins) << "the gift's coins wait for its panel";
  TapWhenReady("DailyQuestScreen/Continue");
  EXPECT_EQ(Coins(true), coins + gifts[0][0].amount);
  EXPECT_FALSE(Shows("!")) << "nothing left to claim";

  // An ad brings stars a few times a day; the second passes the gift at 60.
  TapWhenReady("DailyQuestScreen/Ad");
  Settle();
  TapWhenReady("DailyQuestScreen/Ad");
  Settle();
  TapWhenReady("DailyQuestScreen/Continue");
  EXPECT_EQ(Coins(true), coins + gifts[0][0].amount + gifts[1][0].amount);
  TapWhenReady("DailyQuestScreen/Ad");
  Settle();
  // From 45 stars the three ads, at 10 each, lead to 55, 65 and 75. That is why the second ad, and
  // neither the first nor the third, is followed by a gift.
  EXPECT_EQ(Quests::GetCollectedStarCount(), 75);
  EXPECT_EQ(Quests::GetRewardedUsedCount(), 3);
  // Three ads use up the day's allowance, and the offer leaves the screen.
  EXPECT_FALSE(Shows("+10 Stars"));

  std::vector<std::string> quests;
  for (const Json& event : TakeEventsNamed("daily_quest_claim")) {
    // Some events of this name may carry no quest_id, and at() would throw on them.
    if (event.contains("quest_id")) quests.push_back(event.at("quest_id"));
  }
  // Booster1Use comes before LevelWin because the tap takes the last of the equal buttons. The
  // three ads report a quest id of "0".
  EXPECT_THAT(quests, ElementsAre("Booster1Use", "LevelWin", "0", "0", "0"));
  TapWhenReady("DailyQuestScreen/Close");
  EXPECT_THAT(State().screens, ElementsAre());
}

TEST_F(DailyFeaturesJourney, ARowLeftOpenOverMidnightIsNotPaidByTheNewDay) {
  SetConfig("DailyRewardEnabled", "false");
  SetPref("MainLevelIndex", 15);
  SetClock(DateTime::FromDate(2026, 3, 4, 23, 59));
  OpenMenu();
  Quests::AddDailyQuestProgression(LevelWin, 3);
  Tap("Menu/DailyQuest");
  Settle();
  ASSERT_TRUE(Shows("3/3"));

  // The clock moves with the screen still open and no relaunch, so the tap on Claim is made on a
  // row drawn for the previous day.
  SetClock(DateTime::FromDate(2026, 3, 5, 0, 1));
  Tap("DailyQuestScreen/Claim");
  Settle();
  // The 3/3 row belonged to yesterday, so its stars are not credited, and the day index has moved
  // on to 1.
  EXPECT_EQ(Quests::GetCollectedStarCount(), 0);
  EXPECT_EQ(Quests::GetDailyQuestDayIndex(), 1);
  EXPECT_FALSE(Shows("3/3")) << "the screen shows the new day";
  EXPECT_TRUE(Shows("Complete 5 levels"));
}

TEST_F(DailyFeaturesJourney, BelowItsLevelTheQuestScreenIsLocked) {
  SetConfig("DailyRewardEnabled", "false");
  // Level 6 is below the quests' open level. The expected text takes that level from OpenLevel(),
  // so it follows a change there.
  SetPref("MainLevelIndex", 6);
  OpenMenu();
  Tap("Menu/DailyQuest");
  Settle();
  EXPECT_TRUE(Shows(fmt::format("Daily Quest will unlock at Level {}!", Quests::OpenLevel())));
  EXPECT_THAT(State().buttons, ElementsAre("DailyQuestScreen/Close")) << "no ad, and no gifts to look into";
  Snapshot("daily_quest_locked");
}

}  // namespace
}  // namespace lark::features
