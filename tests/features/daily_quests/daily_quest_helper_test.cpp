/*
 * Checks the daily quests against a clock the tests control: day turns, progress, stars, gifts,
 * the badge, reminders and damaged records. The fixture opens the quests by setting the level to
 * OpenLevel and counts day changes. Most tests act through the static helper and read the result
 * back from it, while some look at the stored JSON. Relaunch, StartFramework and Init, in that
 * order, make the helper start again from what is stored.
 */
#include "features/daily_quests/daily_quest_helper.h"

#include "features/daily_quests/daily_quest_adapter.h"
#include "features/level_race/level_race_helper.h"
#include "features/multiplier/multiplier_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/time/date_time_utils.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using Quests = DailyQuestHelper;
using enum DailyQuestId;
using testing::ElementsAre;

const DateTime kNoon = DateTime::FromDate(2026, 3, 4, 12);
const PersistedItem<std::string> kStored{"DailyQuestPersistedData", ""};

class DailyQuestTest : public test::FrameworkTest {
 protected:
  DailyQuestTest() {
    SetClock(kNoon);
    Quests::Init();
    Quests::AddListeners();
    LevelHelper::SetLevelIndex(Quests::OpenLevel());
    Quests::OnQuestChange().Subscribe(Owner::App(), [this] { ++dayChanges; });
  }

  // Reads the store itself, so it shows what was really written and not what the helper holds in
  // memory.
  static Json Stored() { return Json::parse(PersistenceManager::Get(kStored)); }
  // Starts the level and wins it.
  static void Win(int levelIndex) {
    // The level is set and announced before the success event, so that the win counts for this
    // level and its type.
    LevelHelper::SetLevelIndex(levelIndex);
    LevelHelper::OnGameControllerAwake(levelIndex);
    test::RaiseLevelEvent(GameEventType::LevelSuccess);
  }
  // A level index, at or above the quests' open level, whose type is or is not SuperHard.
  static int LevelOfType(bool superHard) {
    for (int index = Quests::OpenLevel(); index < Quests::OpenLevel() + 100; ++index) {
      if ((LevelHelper::GetLevelType(index) == LevelType::SuperHard) == superHard) return index;
    }
    // Throws rather than returning some index, since a test that went on with the wrong type would
    // fail in a misleading place.
    throw std::runtime_error("The served levels lack that type");
  }

  int dayChanges = 0;
};

TEST_F(DailyQuestTest, TheFirstDayIsPlayedOnceAndThenTwoListsTakeTurns) {
  const int today = DateTimeUtils::GetDayUTC();
  // This first read also creates today's record, which the next line finds in the store.
  EXPECT_EQ(Quests::GetDailyQuestDayIndex(), 0);
  EXPECT_EQ(Stored().at("Day"), today);
  EXPECT_EQ(dayChanges, 0) << "a first read is no new day";

  Quests::AddDailyQuestProgression(LevelWin, 2);
  Quests::ClaimQuestItem(20, 1);
  Quests::RewardedUsed();
  // Days later, whatever the gap: the index moves one step, and the rest starts at zero.
  const struct {
    double days;
    int index;
  } steps[] = {{1, 1}, {1, 2}, {3.5, 1}, {0.4, 1}, {10, 2}};
  // The index runs 0, 1, 2, 1, 1, 2: the first list never returns, and the other two alternate.
  // The step of 3.5 days goes from noon to midnight, and 0.4 more ends at 09:36 on the same day.
  for (const auto& step : steps) {
    AdvanceClock(TimeSpan::FromDays(step.days));
    const DailyQuestPersistedData& record = Quests::GetPersistedData();
    EXPECT_EQ(record.DayIndex, step.index) << step.days;
    EXPECT_EQ(record.Day, DateTimeUtils::GetDayUTC());
    EXPECT_EQ(Quests::GetDailyQuestProgression(LevelWin), 0);
    EXPECT_EQ(Quests::GetCollectedStarCount(), 0);
    EXPECT_EQ(Quests::GetRewardedUsedCount(), 0);
    EXPECT_FALSE(Quests::IsQuestIndexClaimed(1));
  }
  EXPECT_EQ(dayChanges, 4) << "the 0.4 day stayed within a day";

  // An index that no rule makes starts the first list again.
  Json stored = Stored();
  stored["DayIndex"] = 7;
  // Yesterday's date forces a day turn, so the new index has to be worked out from the 7.
  stored["Day"] = DateTimeUtils::GetDayUTC() - 1;
  PersistenceManager::Set(kStored, stored.dump());
  Relaunch();
  StartFramework();
  Quests::Init();
  EXPECT_EQ(Quests::GetDailyQuestDayIndex(), 0);
}

TEST_F(DailyQuestTest, TheDayTurnsAtMidnightUtcAndAClockSetBackKeepsTheRecord) {
  SetClock(DateTime::FromDate(2026, 3, 4, 23, 59));
  Quests::AddDailyQuestProgression(LevelWin, 1);
  // 23:59 plus two minutes is 00:01 on the next day, enough to drop the win just counted.
  AdvanceClock(TimeSpan::FromMinutes(2));
  EXPECT_EQ(Quests::GetDailyQuestProgression(LevelWin), 0);
  EXPECT_EQ(dayChanges, 1);

  Quests::AddDailyQuestProgression(LevelWin, 3);
  // The record now belongs to 5 March and the clock says 2 March. An earlier date does not count
  // as a new day, so progress goes on adding up: 3 + 1 = 4.
  SetClock(DateTime::FromDate(2026, 3, 2, 12));
  Quests::AddDailyQuestProgression(LevelWin, 1);
  EXPECT_EQ(Quests::GetDailyQuestProgression(LevelWin), 4) << "the record waits for its day to come round";
  EXPECT_EQ(dayChanges, 1);
}

TEST_F(DailyQuestTest, BelowTheOpenLevelNothingIsCountedOrStored) {
  LevelHelper::SetLevelIndex(Quests::OpenLevel() - 1);
  Quests::AddDailyQuestProgression(LevelWin, 1);
  DailyQuestAdapter::Get().AddDailyQuestProgression(FortuneWheelSpin, 1);
  // Below the open level the helper hands out a blank record with day 0 and writes nothing. The
  // fixture has not read the quests either, or a record would already exist.
  EXPECT_EQ(Quests::GetPersistedData().Day, 0);
  EXPECT_EQ(Quests::GetDailyQuestProgression(LevelWin), 0);
  EXPECT_FALSE(Quests::IsNotificationAvailable());
  EXPECT_EQ(PersistenceManager::Get(kStored), "");

  LevelHelper::SetLevelIndex(Quests::OpenLevel());
  DailyQuestAdapter::Get().AddDailyQuestProgression(FortuneWheelSpin, 2);
  EXPECT_EQ(Quests::GetDailyQuestProgression(FortuneWheelSpin), 2) << "the adapter reaches the quests";
}

TEST_F(DailyQuestTest, WinsBoostersAndActivationsEachCountOnce) {
  std::vector<DailyQuestId> progressed;
  int badgeRefreshes = 0;
  Quests::OnProgress().Subscribe(Owner::App(), [&](DailyQuestId id) { progressed.push_back(id); });
  Quests::OnButtonNotificationChange().Subscribe(Owner::App(), [&] { ++badgeRefreshes; });
  ServeLevels(99, 3, 4);  // Looping levels of every type.
  Load(SceneType::Menu);

  Win(Quests::OpenLevel() - 1);
  Win(LevelOfType(false));
  Win(LevelOfType(true));
  // The ordinary win gives one LevelWin. The super hard one gives LevelWin and LevelWinSuperHard
  // but refreshes the badge once, which makes two refreshes for three steps of progress.
  EXPECT_THAT(progressed, ElementsAre(LevelWin, LevelWin, LevelWinSuperHard));
  EXPECT_EQ(badgeRefreshes, 2) << "a win below the open level stops before the badge";

  progressed.clear();
  // The raise with false as its first argument adds neither progress nor a badge refresh. The last
  // win left the level at or above OpenLevel, so the quests are still open here.
  MultiplierManager::OnX2MultiplierActivated().Raise(false, true);
  MultiplierManager::OnX2MultiplierActivated().Raise(true, true);
  for (const int booster : {1, 2, 2, 0, 3}) Quests::OnBoosterUsed(booster);
  LevelRaceHelper::OnRaceStart().Raise();
  EXPECT_THAT(progressed,
              ElementsAre(ActivateX2Multiplier, Booster1Use, Booster2Use, Booster2Use, Booster3Use, LevelRace));
  EXPECT_EQ(badgeRefreshes, 2 + 1 + 5 + 1) << "every booster refreshes the badge, also one without a quest";
  EXPECT_EQ(Quests::GetDailyQuestProgression(LevelWin), 2);
  EXPECT_EQ(Quests::GetDailyQuestProgression(Booster2Use), 2);
  EXPECT_EQ(Stored().at("ProgressData").at("Booster2Use"), 2) << "kinds are stored by name";
}

TEST_F(DailyQuestTest, StarsStayWithinTheBarAndTheAdOffersThemAFewTimesADay) {
  const int max = Quests::MaxStarCount();
  for (int i = 0; i < DailyQuestConstants::DailyQuestMaxRewardedWatchCount(); ++i) {
    EXPECT_TRUE(Quests::CanWatchRewarded());
    Quests::RewardedUsed();
  }
  EXPECT_FALSE(Quests::CanWatchRewarded());
  EXPECT_EQ(Quests::GetCollectedStarCount(), 3 * Quests::RewardedStarReward());

  // The new day clears the count of watched ads, so the refusal further down can come only from
  // the full bar.
  AdvanceClock(TimeSpan::FromDays(1));
  DailyQuestPersistedData record = Quests::GetPersistedData();
  record.ClaimedStarCount = max - 5;
  Quests::SetPersistedData(record);
  // max - 5 + 10 would overshoot by 5. The count stops at max, and the quest is claimed all the
  // same.
  Quests::ClaimQuestItem(10, 0);
  EXPECT_EQ(Quests::GetCollectedStarCount(), max);
  EXPECT_TRUE(Quests::IsQuestIndexClaimed(0));
  EXPECT_FALSE(Quests::CanWatchRewarded()) << "a full bar takes no more";
  // Valid quest indices run from 0 to kMaxQuestsPerDay - 1.
  EXPECT_THROW(Quests::ClaimQuestItem(10, kMaxQuestsPerDay), std::exception);
}

TEST_F(DailyQuestTest, OneGrantMayOpenSeveralGiftsInOrder) {
  ASSERT_THAT(Quests::GiftStars(), ElementsAre(30, 60, 100)) << "the packed thresholds this test is written for";
  // Drops the events raised so far, so that the loop below sees those of this grant alone.
  TakeEvents();
  // The arguments are the star counts before and after. A gift opens when its threshold is above
  // the first and not above the second: 30 and 60 lie between 25 and 65. Starting from 60
  // therefore does not open that gift again.
  const std::vector<int> opened = Quests::GrantGifts(25, 65);
  EXPECT_THAT(opened, ElementsAre(0, 1));

  std::vector<std::string> customs;
  for (const Json& event : TakeEvents()) {
    if (event.at("name") == "daily_quest_claim") customs.push_back(event.at("parameters").at("custom"));
  }
  // Events number the gifts from 1, while GrantGifts returns indices from 0.
  EXPECT_THAT(customs, ElementsAre("1", "2"));
  const int coins = Quests::GetRewardData()[0][0].amount + Quests::GetRewardData()[1][0].amount;
  const int startCoins = InventoryHelper::GetDefaultValue(InventoryItemType::Currency1);
  // The coins are in the inventory at once. The reading with true still gives the old amount.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), startCoins + coins);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), startCoins)
      << "the gifts wait for their panel";

  EXPECT_THAT(Quests::GrantGifts(60, 100), ElementsAre(2)) << "a threshold reached exactly opens its gift";
  EXPECT_TRUE(Quests::GrantGifts(30, 30).empty());
}

TEST_F(DailyQuestTest, TheBadgeAndTheRemindersFollowTheQuestsThatAreOpen) {
  // Dereferenced without a check, so Booster1Use has to be on the first day's list.
  const auto [heliIndex, heli] = *Quests::FindQuest(Booster1Use);
  EXPECT_FALSE(Quests::IsNotificationAvailable());
  EXPECT_TRUE(Quests::ShouldShowReminderForQuest(Booster1Use));
  EXPECT_FALSE(Quests::ShouldShowReminderForQuest(LevelRace)) << "not on today's list";
  for (const int lesson : {10, 12}) {
    LevelHelper::SetLevelIndex(lesson);
    EXPECT_FALSE(Quests::ShouldShowReminderForQuest(Booster1Use)) << lesson;
  }
  LevelHelper::SetLevelIndex(Quests::OpenLevel());

  Quests::AddDailyQuestProgression(Booster1Use, heli.target);
  EXPECT_FALSE(Quests::ShouldShowReminderForQuest(Booster1Use)) << "done";
  // The badge means that something can be claimed. A finished quest turns it on, and claiming it
  // turns it off.
  EXPECT_TRUE(Quests::IsNotificationAvailable());
  Quests::ClaimQuestItem(heli.star, heliIndex);
  EXPECT_FALSE(Quests::IsNotificationAvailable());

  // 100 wins are more than enough for the LevelWin quest, which stays unclaimed. The badge going
  // out below is then due to the full bar alone.
  Quests::AddDailyQuestProgression(LevelWin, 100);
  EXPECT_TRUE(Quests::IsNotificationAvailable());
  DailyQuestPersistedData record = Quests::GetPersistedData();
  record.ClaimedStarCount = Quests::MaxStarCount();
  Quests::SetPersistedData(record);
  EXPECT_TRUE(Quests::AreAllGiftsClaimed());
  EXPECT_FALSE(Quests::IsNotificationAvailable()) << "a full bar";
  EXPECT_FALSE(Quests::ShouldShowReminderForQuest(Booster2Use));
}

TEST_F(DailyQuestTest, ADamagedRecordCostsOnlyTheDay) {
  // The first is cut off, the second is no object, and the third parses but holds claim data of
  // the wrong form. Had the third been accepted, its old day would have turned index 1 into 2.
  // Getting 0 shows that the whole record was dropped.
  for (const char* damage : {"{\"Day\":", "[]", R"({"Day":1,"DayIndex":1,"ClaimData":[true]})"}) {
    PersistenceManager::Set(kStored, damage);
    Relaunch();
    StartFramework();
    Quests::Init();
    EXPECT_EQ(Quests::GetDailyQuestDayIndex(), 0) << damage;
    EXPECT_EQ(Stored().at("Day"), DateTimeUtils::GetDayUTC());
  }
}

TEST(DailyQuestConstantsTest, TextsTakeThePluralFromTwoOn) {
  EXPECT_EQ(DailyQuestConstants::GetQuestText(LevelWin, 1), "Complete 1 level");
  EXPECT_EQ(DailyQuestConstants::GetQuestText(Booster2Use, 2), "Use 2 Hint boosters");
  EXPECT_EQ(DailyQuestConstants::GetQuestText(FortuneWheelSpin, 3), "Spin Wheel of Luck 3 times");
}

}  // namespace
}  // namespace lark::features
