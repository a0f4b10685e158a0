/*
 * Checks the rules of the star event without playing through its screens: the calendar of events,
 * the ladder of steps, what a win adds and grants, and how the stored record is read. The tests
 * set the clock, the configuration and the level, then call the static helper and look at the
 * persisted record, the inventory and the analytics events. Time decides which event is current,
 * while the record says which event the player is in, and the two may differ until StartEvent
 * writes a new record. Open therefore comes before StartAt or StartEvent in the tests that need a
 * configured ladder.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/star_collection_adapter.h"
#include "platform/preferences.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using Stars = StarCollectionHelper;
using Record = StarCollectionPersistedData;
using ::testing::ElementsAre;
using ::testing::Pair;

// A Tuesday, when an event week begins.
const DateTime kTuesday = DateTime::FromDate(2026, 12, 29);

class StarCollectionTest : public test::FrameworkTest {
 protected:
  // The clock is set before the helper is initialised, so it starts inside a known event. At 10:00
  // on the first day, 38 of its 48 hours are left, which is the "1d 14h" expected further down.
  StarCollectionTest() {
    SetClock(kTuesday + TimeSpan::FromHours(10));
    Load(SceneType::Menu);
    Stars::Init();
  }

  // The short ladder of the first difficulty: 20, 30, 40, 50, ... 560 stars in all. The configuration holds for the
  // app run once it is read, so a test opens once, and may then move the level alone.
  static void Open(int level = 30, const std::map<std::string, std::string>& config = {}) {
    std::map<std::string, std::string> all = {{"StarCollectionEnabled", "true"},
                                              {"StarCollectionOpenLevel", "25"},
                                              {"StarCollectionDifficulty", "1"},
                                              {"WinStreakMultiplierOpenLevel", "20"}};
    // Assigning through the key lets a test's value replace the default. An insert would keep the
    // default and silently ignore the override.
    for (const auto& [key, value] : config) all[key] = value;
    InstallConfig(all);
    LevelHelper::SetLevelIndex(level);
  }
  // StartEvent has to come first, because it writes a fresh record with no progress. The record is
  // then read back whole and stored with one field changed, which keeps the id and length of the
  // event just started.
  static void StartAt(int progress) {
    Stars::StartEvent();
    Record record = Stars::GetPersistedData();
    record.progress = progress;
    Stars::SetPersistedData(record);
  }
  static int Coins() { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1); }
  static std::vector<Json> Named(const Json& events, std::string_view name) {
    // The parameters are collected in the order the events were sent, so tests can compare
    // sequences as well as contents.
    std::vector<Json> found;
    for (const Json& event : events) {
      if (event.at("name") == name) found.push_back(event.at("parameters"));
    }
    return found;
  }
};

TEST_F(StarCollectionTest, AWeekHoldsThreeEventsThatEndAtMidnight) {
  struct Day {
    int hours;  // After Tuesday 00:00.
    int slot;
    EventLengthType length;
    int secondsLeft;
  };
  constexpr int kHour = 3600;
  // The rows take the first hour of each event and its last full hour. Two, two and three days
  // fill the 168 hours of a week, and the row at 168 shows the pattern starting over while the id
  // goes on counting, to first + 3.
  const Day days[] = {
      {0, 0, EventLengthType::Day2, 48 * kHour},   {47, 0, EventLengthType::Day2, kHour},
      {48, 1, EventLengthType::Day2, 48 * kHour},  {95, 1, EventLengthType::Day2, kHour},
      {96, 2, EventLengthType::Day3, 72 * kHour},  {167, 2, EventLengthType::Day3, kHour},
      {168, 3, EventLengthType::Day2, 48 * kHour},
  };
  SetClock(kTuesday);
  const int first = Stars::GetId();
  for (const Day& day : days) {
    SCOPED_TRACE(day.hours);
    SetClock(kTuesday + TimeSpan::FromHours(day.hours));
    EXPECT_EQ(Stars::GetId(), first + day.slot);
    EXPECT_EQ(Stars::GetEventLengthType(), day.length);
    EXPECT_EQ(Stars::GetRemainingSeconds(), day.secondsLeft);
  }
  // The clock still stands at the loop's last row, the very start of an event, so the current time
  // is also the expected start time. The end follows 48 hours, or 172800 seconds, later.
  const int now = static_cast<int>((kTuesday + TimeSpan::FromHours(168) - DateTime::UnixEpoch()).TotalSeconds());
  EXPECT_EQ(Stars::GetEventInfoParameterForAnalytic(), fmt::format("0,{},{}", now, now + 48 * kHour));
}

TEST_F(StarCollectionTest, TheEventWaitsForItsIntroAndTheConfiguredLevel) {
  Open();
  const auto& adapter = StarCollectionAdapter::Get();
  EXPECT_TRUE(Stars::IsEventFinished()) << "a new record belongs to no event";
  EXPECT_EQ(Stars::GetPersistedData(), (Record{.eventLengthType = EventLengthType::Day2}));
  EXPECT_FALSE(adapter.isActive());
  EXPECT_EQ(Stars::GetRemainingTimeString(), "ENDED");

  Stars::StartEvent();
  EXPECT_TRUE(adapter.isActive());
  EXPECT_EQ(Stars::GetPersistedData().winStreakStartStep, 0) << "the win streak was open from the start";
  EXPECT_EQ(Stars::GetRemainingTimeString(), "1d 14h");

  // The event is already running here, so the level alone turns it off. 24 is the last level below
  // the configured 25.
  for (const int closedAt : {24, 4}) {
    LevelHelper::SetLevelIndex(closedAt);
    EXPECT_FALSE(adapter.isActive()) << closedAt;
  }
}

TEST_F(StarCollectionTest, SwitchedOffTheEventNeverRuns) {
  // Level 30 is high enough and StartEvent has been called, which leaves the switch as the one
  // thing that can hold the event back.
  Open(30, {{"StarCollectionEnabled", "false"}});
  Stars::StartEvent();
  EXPECT_FALSE(StarCollectionAdapter::Get().isActive());
}

TEST_F(StarCollectionTest, OneWinMayCrossSeveralStepsAndGrantsEachInTurn) {
  Open();
  StartAt(15);
  // Drains what starting the event sent, so that the later TakeEvents holds the events of the win
  // alone.
  TakeEvents();
  const int coins = Coins();
  // A multiplier of 4 at ten stars a unit gives 40. From 15 the progress reaches 55, past the ends
  // of the first two steps at 20 and 50, and leaves 5 in the third, whose index is 2.
  EXPECT_EQ(StarCollectionAdapter::Get().onLevelSuccess(4), 40);
  EXPECT_EQ(Stars::GetPersistedData().progress, 55);
  EXPECT_EQ(Stars::GetLastAddedProgress(), 40);
  EXPECT_EQ(Stars::GetStepDataIndex(true), 0);
  EXPECT_EQ(Stars::GetStepDataIndex(false), 2);
  EXPECT_EQ(Stars::GetProgressInStep(2, false), 5);
  EXPECT_THAT(Stars::GetEarnedRewardDataWithIndex(),
              ElementsAre(Pair(RewardData{InventoryItemType::Currency1, 50}, 0),
                          Pair(RewardData{InventoryItemType::X2Multiplier, 900}, 1)));
  // The rewards are in the inventory as soon as the win is counted. The count asked for with true
  // stays at the old value until the coins have flown in.
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::X2Multiplier), 900);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins) << "they fly in later";

  const Json events = TakeEvents();
  const std::vector<Json> stages = Named(events, "star_collection");
  ASSERT_EQ(stages.size(), 3u);
  // The 40 stars are split by step: 5 complete the first, which held 15, 30 fill the second, and 5
  // are left for the third. The third is not finished, so its completed stage stays at 2.
  const std::pair<const char*, const char*> expected[] = {{"1", "5"}, {"2", "30"}, {"3", "5"}};
  const char* completed[] = {"1", "2", "2"};
  for (int index = 0; index < 3; ++index) {
    EXPECT_EQ(stages[index].at("current_stage"), expected[index].first);
    EXPECT_EQ(stages[index].at("points_earned"), expected[index].second);
    EXPECT_EQ(stages[index].at("completed_stage"), completed[index]);
    EXPECT_EQ(stages[index].at("is_updated"), "1");
  }
  // The cumulative points and the target are those of the stage, not of the ladder: 30 rather than
  // 50, and 40 rather than 90.
  EXPECT_EQ(stages[1].at("cum_points_earned"), "30");
  EXPECT_EQ(stages[2].at("stage_target"), "40");

  std::vector<std::string> gains;
  for (const Json& gain : Named(events, "inventory_gain")) {
    if (gain.at("source") == "collection_event") gains.push_back(gain.at("custom"));
  }
  // The x2 time is granted by its own feature, whose event carries no stage; each step still sends its own.
  EXPECT_THAT(gains, ElementsAre("1", "", "2"));
}

TEST_F(StarCollectionTest, TheLastWinIsClippedToTheLadderAndEndsTheEvent) {
  Open();
  const int maximum = Stars::GetMaximumTarget();
  ASSERT_EQ(maximum, 560);
  // At 555 of 560 a win worth 20 has room for 5. The return value keeps the full 20, while the
  // record and the last added progress take the clipped amount.
  StartAt(maximum - 5);
  const int coins = Coins();
  EXPECT_EQ(Stars::OnLevelSuccess(2), 20) << "the level-won screen shows what the win earned";
  EXPECT_EQ(Stars::GetLastAddedProgress(), 5);
  EXPECT_EQ(Stars::GetPersistedData().progress, maximum);
  EXPECT_EQ(Coins(), coins + 400);
  EXPECT_TRUE(Stars::IsEventCompleted(false));
  EXPECT_TRUE(Stars::IsBarActive()) << "until the bar has shown the last stars";

  // Clearing the last added stars is what lets the bar go. A further win still reports its 10
  // stars but leaves the record at the maximum.
  Stars::ResetLastAddedProgress();
  EXPECT_FALSE(StarCollectionAdapter::Get().isActive());
  EXPECT_EQ(Stars::OnLevelSuccess(1), 10);
  EXPECT_EQ(Stars::GetPersistedData().progress, maximum);
}

// A ladder shortened during the event may leave the stars past its end: the event is complete, and a win takes nothing.
TEST_F(StarCollectionTest, StarsAtOrPastTheEndCompleteTheEvent) {
  Open();
  const int maximum = Stars::GetMaximumTarget();
  // 560 is the exact end and 600 lies beyond it. The excess must neither be cut back to 560 nor
  // pay the last step's prize again.
  for (const int progress : {maximum, maximum + 40}) {
    SCOPED_TRACE(progress);
    StartAt(progress);
    EXPECT_TRUE(Stars::IsEventCompleted(true));
    EXPECT_FALSE(Stars::IsBarActive() || StarCollectionAdapter::Get().isActive());
    const int coins = Coins();
    Stars::OnLevelSuccess(1);
    EXPECT_EQ(Stars::GetLastAddedProgress(), 0);
    EXPECT_EQ(Stars::GetPersistedData().progress, progress);
    EXPECT_EQ(Coins(), coins);
  }
}

TEST_F(StarCollectionTest, AnEndedEventStillCountsUntilTheNextOneStarts) {
  // Level 22 is below the win streak's opening at 40, so the record has to keep its marker for a
  // streak that is not yet open.
  Open(22, {{"WinStreakMultiplierOpenLevel", "40"}});
  StartAt(10);
  const int id = Stars::GetId();
  SetClock(kTuesday + TimeSpan::FromDays(2));
  EXPECT_TRUE(Stars::IsEventFinished());
  EXPECT_EQ(Stars::GetRemainingTimeString(), "ENDED");
  // The event is over by the clock, yet 1.5 units still add 15 stars to the 10 in its record.
  EXPECT_EQ(Stars::OnLevelSuccess(1.5f), 15);
  EXPECT_EQ(Stars::GetPersistedData().progress, 25);
  EXPECT_EQ(Stars::GetPersistedData().winStreakStartStep, Record::kNotYetOpen);

  LevelHelper::SetLevelIndex(40);
  Stars::OnLevelSuccess(1);
  // The steps are counted from one here, since 0 means open from the start. The 25 stars held
  // before the win lie between 20 and 50, in the second step.
  EXPECT_EQ(Stars::GetPersistedData().winStreakStartStep, 2) << "the step that held the stars before the win";
  Stars::StartEvent();
  EXPECT_EQ(Stars::GetPersistedData(),
            (Record{.id = id + 1, .eventLengthType = EventLengthType::Day2, .progress = 0, .winStreakStartStep = 0}));
}

TEST_F(StarCollectionTest, TheLadderFollowsTheDifficultyAndTheStoredLength) {
  Open(30, {{"StarCollectionDifficulty", "2"}});
  EXPECT_EQ(Stars::GetMaximumTarget(), 840) << "half as long again as the first difficulty's";
  // Four days on, the calendar has reached the three-day event, but the record still belongs to a
  // two-day one. The ladder grows from 9 to 12 steps only when StartEvent stores the new length.
  SetClock(kTuesday + TimeSpan::FromDays(4));
  EXPECT_EQ(Stars::GetCollectionLength(), 9) << "the record's length counts, not today's";
  Stars::StartEvent();
  EXPECT_EQ(Stars::GetPersistedData().eventLengthType, EventLengthType::Day3);
  EXPECT_EQ(Stars::GetCollectionLength(), 12);

  // Every ladder that a difficulty may name is there and reads.
  for (const char* length : {"Short", "Long"}) {
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
      const auto text =
          Assets::TryRead(fmt::format("data/StarCollection/StarCollectionData{}{}.json", length, difficulty));
      // Asserted, not expected, because the next line dereferences the optional and must not run
      // when the file could not be read.
      ASSERT_TRUE(text) << length << difficulty;
      EXPECT_FALSE(EventData::Parse(*text).steps.empty());
    }
  }
  EXPECT_THROW(EventData::Parse(R"({"Steps": [{"ChestType": 4, "Target": 10, "Reward": []}]})"), std::exception);
}

TEST_F(StarCollectionTest, ADamagedRecordCostsOnlyItsEvent) {
  // One text is not JSON at all, the other is well formed but names an unknown length. Both have
  // to end as a fresh record with one logged error.
  for (const char* damaged : {"{not json", R"({"Id": 3, "EventLengthType": 7})"}) {
    SCOPED_TRACE(damaged);
    // Each round needs a new app run, because the configuration is read once per run. The damaged
    // text is stored before Init so that the helper meets it on its first read.
    Relaunch();
    StartFramework();
    platform::Prefs().SetString("StarCollectionPersistedData", damaged);
    Load(SceneType::Menu);
    Stars::Init();
    Open();
    EXPECT_TRUE(Stars::IsEventFinished());
    EXPECT_EQ(Stars::GetPersistedData().progress, 0);
    EXPECT_EQ(TakeErrors().size(), 1u);
  }
  // A record without the streak's field must read as not yet open. Falling back to 0 would claim
  // that the streak had been open since the event began.
  EXPECT_EQ(Record::Parse(R"({"Id": 5, "Progress": 7})").winStreakStartStep, Record::kNotYetOpen);
}

}  // namespace
}  // namespace lark::features
