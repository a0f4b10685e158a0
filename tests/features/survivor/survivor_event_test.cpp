/*
 * Runs the survivor event against a faked clock, an installed configuration and a served level
 * list, and checks which levels offer it, when a run counts as on, when it pays and how a new day
 * resets it. The tests drive the lifetime manager to start and complete runs, then read the
 * outcome through the helper, the inventory and the stored text. State lives in static helpers and
 * in a persisted record, so a change of configuration or a fresh read of the record goes through a
 * simulated relaunch. Time moves only when a test sets the clock or steps frames, and the day
 * check takes effect in those frames or when called directly.
 */
#include <gmock/gmock.h>

#include "engine/core/json.h"
#include "features/survivor/survivor_event_helper.h"
#include "features/survivor/survivor_levels.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "platform/preferences.h"
#include "support/framework_test.h"

namespace lark::features {
namespace {

using ::testing::ElementsAre;
using Helper = SurvivorEventHelper;
using Life = SurvivorEventLifeTimeManager;

class SurvivorEventTest : public test::FrameworkTest {
 protected:
  // One hour before midnight, so adding one hour lands exactly on the next day's first second and
  // adding two lands at 01:00.
  static inline const DateTime kEvening = DateTime::FromDate(2024, 5, 6) + TimeSpan::FromHours(23);

  // The configuration, the levels and the clock are in place before the menu loads and the helper
  // initialises; Restart keeps the same order.
  SurvivorEventTest() {
    InstallConfig(kConfig);
    ServeSurvivorLevels();
    SetClock(kEvening);
    Load(SceneType::Menu);
    Helper::Init();
  }

  // A survivor level every 12 from 36 on, as in the shipped order.
  void ServeSurvivorLevels() {
    Json levels = Json::array();
    for (int level = 1; level <= 72; ++level) {
      // Gives type 4 to levels 36, 48, 60 and 72. The lower bound is needed because 12 and 24 also
      // lie a multiple of 12 away from 36 and would otherwise match.
      const bool isSurvivor = level >= 36 && (level - 36) % 12 == 0;
      levels.push_back({{"n", level}, {"t", isSurvivor ? 4 : 0}, {"c", 10}, {"m", 20}});
    }
    ServeLevels(99, 3, 2, {{"b", levels}});
  }

  static inline const std::map<std::string, std::string> kConfig{{"SurvivorEventEnabled", "true"},
                                                                 {"SurvivorEventOpenLevel", "36"},
                                                                 {"SurvivorEventLevelDuration", "100"},
                                                                 {"SurvivorEventAutoPopUpEnabled", "true"}};

  // A relaunch on the same files; the configuration is read once per run.
  void Restart(std::map<std::string, std::string> config = kConfig) {
    Relaunch();
    StartFramework();
    // merge keeps keys that are already present, so the caller's overrides win and kConfig fills
    // in the rest. It moves nodes out of its source, hence the copy of the constant map.
    config.merge(std::map(kConfig));
    InstallConfig(config);
    ServeSurvivorLevels();
    Load(SceneType::Menu);
    Helper::Init();
  }

  // The raw stored text, empty while no record has been written.
  static std::string Stored() { return PersistenceManager::Get(Helper::kDataKey); }
};

TEST_F(SurvivorEventTest, ANewRecordIsNotStoredUntilItChangesAndThenKeepsItsNamesAndOrder) {
  EXPECT_EQ(Helper::Data().startTime, -1);
  EXPECT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::NotStarted);
  Step();
  // The default record exists in memory only: a frame has passed, day check included, and still
  // nothing is written.
  EXPECT_EQ(Stored(), "");

  Life::StartEvent();
  const int now = static_cast<int>(kEvening.UnixSeconds());
  // Compares the exact text, so renaming or reordering a field fails here. Doubled braces are
  // fmt's escape for one brace. EndTime adds the configured 100 seconds, and the whole-number
  // division by 86400 drops the 23 hours to leave the day number. The text is there before any
  // further frame runs.
  EXPECT_EQ(Stored(), fmt::format(R"({{"StartTime":{},"EndTime":{},"EventDay":{},"Step":0,"Index":1,)"
                                  R"("DailyIndex":1,"SurvivorEventStatus":1}})",
                                  now, now + 100, now / 86400));
  Step();
  Restart();
  EXPECT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::InProgress);
  EXPECT_EQ(Helper::GetIndex(), 1);
}

// L is the main level index; the event opens at O.
TEST_F(SurvivorEventTest, ThePlayCheckOffersTheEventOnSurvivorLevelsAtTheOpenLevelAndEveryTwelfthAfter) {
  // The field passes is the expected answer of the play check: true lets the level start as usual,
  // false means the event is offered instead.
  struct Case {
    int open;
    int level;
    bool autoPopUp;
    bool passes;
  };
  // The open level itself offers the event even without the automatic pop-up, while later ones
  // need it: 48 passes when it is off and is held when it is on. With 24 as the open level, 36 is
  // held because it is 12 further on; 49 is 13 past 36 and passes.
  for (const Case& c : {Case{36, 36, false, false},
                        {36, 48, false, true},
                        {36, 36, true, false},
                        {36, 48, true, false},
                        {36, 60, true, false},
                        {48, 36, true, true},
                        {36, 49, true, true},
                        // A level of another type has no boards for a run.
                        {20, 20, true, true},
                        {24, 36, true, false}}) {
    SCOPED_TRACE(c.level);
    Restart({{"SurvivorEventOpenLevel", std::to_string(c.open)},
             {"SurvivorEventAutoPopUpEnabled", c.autoPopUp ? "true" : "false"}});
    LevelHelper::SetLevelIndex(c.level);
    EXPECT_EQ(Helper::PlayButtonCheck(), c.passes);
  }

  // Offered once per level, and never during a run or while switched off.
  Restart();
  LevelHelper::SetLevelIndex(48);
  // Marks the intro as shown for level 48, which is why the same level passes on the next line
  // although it would otherwise be offered.
  Helper::OnIntroShow();
  EXPECT_TRUE(Helper::PlayButtonCheck());
  // Level 60 has had no intro yet, so from here the status alone decides the answer.
  LevelHelper::SetLevelIndex(60);
  Helper::UpdateEventStatus(SurvivorEventStatus::InProgress);
  EXPECT_TRUE(Helper::PlayButtonCheck());
  Helper::UpdateEventStatus(SurvivorEventStatus::NotStarted);
  // The counterpart of the check above: with the same level and no run, the event is offered
  // again.
  EXPECT_FALSE(Helper::PlayButtonCheck());
  Restart({{"SurvivorEventEnabled", "false"}});
  EXPECT_TRUE(Helper::PlayButtonCheck());
}

// The rule of every way into a run, and of its prize.
TEST_F(SurvivorEventTest, ARunIsPlayedOnAnOpenSurvivorLevelUntilTheDaysRunIsWon) {
  LevelHelper::SetLevelIndex(36);
  // CanPlayRun asks whether a run may be played here and now, IsRunOn whether one has also been
  // started.
  EXPECT_TRUE(Helper::CanPlayRun());
  EXPECT_FALSE(Helper::IsRunOn()) << "none has been started";
  Life::StartEvent();
  EXPECT_TRUE(Helper::IsRunOn());
  LevelHelper::SetLevelIndex(37);
  EXPECT_FALSE(Helper::CanPlayRun()) << "an ordinary level";
  // The run's status has not changed; moving to an ordinary level is enough to make it count as
  // not on.
  EXPECT_FALSE(Helper::IsRunOn());

  LevelHelper::SetLevelIndex(36);
  Life::CompleteEvent(2);
  EXPECT_FALSE(Helper::CanPlayRun());
  LevelHelper::SetLevelIndex(48);
  EXPECT_FALSE(Helper::CanPlayRun()) << "nor on the day's next survivor level";
  // Tomorrow, even before the day check has run; but a run started yesterday is not today's.
  SetClock(kEvening + TimeSpan::FromHours(2));
  // No frame has run since the clock moved, so the record still holds yesterday's win and the
  // answer has to come from comparing days.
  EXPECT_TRUE(Helper::CanPlayRun());
  SetClock(kEvening);
  // StartEvent does not consult CanPlayRun: it starts a run although this evening's has been won,
  // so callers have to ask first.
  Life::StartEvent();
  EXPECT_TRUE(Helper::IsRunOn());
  SetClock(kEvening + TimeSpan::FromHours(2));
  EXPECT_FALSE(Helper::IsRunOn());

  Restart({{"SurvivorEventEnabled", "false"}});
  LevelHelper::SetLevelIndex(48);
  EXPECT_FALSE(Helper::CanPlayRun());
}

// A run pays as it is won if it is still the latest, unpaid run: midnight during it does not take its prize.
TEST_F(SurvivorEventTest, ARunPaysOnlyWhileItIsTheLatestAndUnpaid) {
  LevelHelper::SetLevelIndex(36);
  Life::StartEvent();
  // The index identifies the run. Whoever pays the prize keeps this number and compares it later.
  const int run = Helper::GetIndex();
  EXPECT_TRUE(Helper::CanPayRun(run));
  EXPECT_FALSE(Helper::CanPayRun(run - 1)) << "an older run";

  SetClock(kEvening + TimeSpan::FromHours(2));
  // Resets the status but leaves the index alone, so the number held from before midnight still
  // names the latest run.
  Life::DoTimeCheck();
  ASSERT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::NotStarted);
  EXPECT_TRUE(Helper::CanPayRun(run)) << "dropped by the new day only";
  Life::CompleteEvent(2);
  EXPECT_FALSE(Helper::CanPayRun(run)) << "paid";

  Life::StartEvent();
  Helper::ForceFailEvent();  // left for the menu
  // The index is that of the latest run, yet a run given up pays nothing: a matching index is not
  // enough.
  EXPECT_FALSE(Helper::CanPayRun(Helper::GetIndex()));
}

TEST_F(SurvivorEventTest, RunsAreCountedPerUtcDayAndANewDayStartsTheEventOver) {
  std::vector<std::pair<SurvivorEventStatus, SurvivorEventStatus>> changes;
  Helper::OnEventStatusChange().Subscribe(Owner::App(), [&](auto from, auto to) { changes.emplace_back(from, to); });
  Life::StartEvent();
  // Starting again during a run opens a second one, and the change event fires even though the
  // status stays InProgress.
  Life::StartEvent();
  Helper::UpdateEventStep(1);
  EXPECT_EQ(Helper::GetDailyIndex(), 2);
  EXPECT_THAT(changes, ElementsAre(std::pair{SurvivorEventStatus::NotStarted, SurvivorEventStatus::InProgress},
                                   std::pair{SurvivorEventStatus::InProgress, SurvivorEventStatus::InProgress}));

  // Past midnight the day check resets step and status, once.
  Helper::UpdateEventStatus(SurvivorEventStatus::Ended);
  StepSeconds(0.5f);
  EXPECT_EQ(Helper::Data().step, 1);
  // Exactly 00:00: the new day begins with midnight itself.
  SetClock(kEvening + TimeSpan::FromHours(1));
  changes.clear();
  StepSeconds(0.5f);
  EXPECT_EQ(Helper::Data().step, 0);
  // Half a second of frames yields a single change, so the reset is not repeated on each frame.
  EXPECT_THAT(changes, ElementsAre(std::pair{SurvivorEventStatus::Ended, SurvivorEventStatus::NotStarted}));

  // The first start of the new day.
  Helper::UpdateEventStep(1);
  Life::StartEvent();
  // The overall index carries on across days, two runs yesterday and this one, while the daily
  // index begins again at 1.
  EXPECT_EQ(Helper::GetIndex(), 3);
  EXPECT_EQ(Helper::GetDailyIndex(), 1);
  EXPECT_EQ(Helper::Data().step, 0);
}

// The day check runs from the start of every launch, not only from a run's start.
TEST_F(SurvivorEventTest, ARunOfAnotherDayIsOverAtTheNextLaunch) {
  for (const SurvivorEventStatus status : {SurvivorEventStatus::InProgress, SurvivorEventStatus::Ended}) {
    SCOPED_TRACE(static_cast<int>(status));
    // The second pass needs the clock back at the evening, because the first one left it on the
    // next day.
    SetClock(kEvening);
    Life::StartEvent();
    Helper::UpdateEventStep(2);
    Helper::UpdateEventStatus(status);
    Step();
    SetClock(kEvening + TimeSpan::FromHours(2));
    Restart();
    Step();
    EXPECT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::NotStarted);
    EXPECT_EQ(Helper::Data().step, 0);
  }
}

// The day check reads the record on every frame.
TEST_F(SurvivorEventTest, ADamagedRecordStartsTheEventAnew) {
  // JSON cut off in the middle of a value, so it cannot be parsed.
  PersistenceManager::Set(Helper::kDataKey, std::string(R"({"Step":)"));
  Step();
  Restart();
  StepSeconds(0.5f);
  // An unreadable record is treated as no record and reported nowhere; an error raised here would
  // come back with each frame's read.
  EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
  EXPECT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::NotStarted);
  EXPECT_EQ(Helper::GetIndex(), 0);
}

TEST_F(SurvivorEventTest, TheFinalStepPaysItsTableHiddenAndEndsTheEvent) {
  // Steps 0 and 2 share one reward table; step 1 has its own.
  EXPECT_EQ(Life::GetEventRewardData(0), Life::GetEventRewardData(2));
  EXPECT_EQ(Life::GetEventRewardData(1), (std::vector<RewardData>{{InventoryItemType::Currency1, 200}}));
  Life::StartEvent();
  // The extra true asks for the amount shown to the player, which may lag behind the amount owned.
  const int coins = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true);
  const int boosters = InventoryHelper::GetInventoryItem(InventoryItemType::Booster2);
  Life::CompleteEvent(2);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins + 10000);
  // The owned amount has grown by 10000 but the shown one has not: the prize is hidden until
  // something reveals it.
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true), coins);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster2), boosters + 2);
  EXPECT_TRUE(Helper::IsEventCompleted());
  // The run's 100 seconds are not up, so the timer's state follows the completed status and not
  // just the end time.
  EXPECT_EQ(Helper::TimeDecider().state, GenericTimer::EventTimeState::Ended);
}

TEST_F(SurvivorEventTest, TheMenuStepDropsARunLeftUnfinished) {
  Life::StartEvent();
  bool isDone = false;
  // No frame is stepped before the check, so the item has to call back before Process returns; a
  // flow waiting on it would otherwise stall.
  SurvivorEventFlowItem().Process([&] { isDone = true; });
  EXPECT_TRUE(isDone);
  EXPECT_EQ(Helper::GetEventStatus(), SurvivorEventStatus::NotStarted);
}

TEST_F(SurvivorEventTest, BothStagesAreAskedForAndTheFirstMatchingBudgetWins) {
  // Level 57 is an ordinary level here, 21 past 36, yet the loader names both stage files: it does
  // not check the level's type.
  LevelHelper::SetLevelIndex(57);
  EXPECT_THAT(SurvivorEventLevelLoader::CustomLevelLoaderDelegate(),
              ElementsAre(fmt::format("MainLevels{}/level{}-1.txt", LevelHelper::GetLevelFolderValue(),
                                      LevelHelper::GetRealLevelIndex(57)),
                          fmt::format("MainLevels{}/level{}-2.txt", LevelHelper::GetLevelFolderValue(),
                                      LevelHelper::GetRealLevelIndex(57))));
  // Stages count from 0 while the file names end in 1 and 2.
  EXPECT_THAT(SurvivorEventLevelLoader::CurrentStages(), ElementsAre(0, 1));

  Restart({{"SurvivorLevelsJson", R"({"Levels":[{"LevelFolder":2,"Level":1,"MoveCount":14},)"
                                  R"({"LevelFolder":2,"Level":1,"MoveCount":9}]})"}});
  // Both entries name folder 2, level 1; the earlier one's 14 moves are taken and the 9 ignored.
  EXPECT_EQ(SurvivorLevelDataHelper::GetLevelData(2, 1).value().MoveCount, 14);
  // A level without an entry gives an empty optional, so callers have to check before using the
  // value.
  EXPECT_FALSE(SurvivorLevelDataHelper::GetLevelData(1, 0));
}

}  // namespace
}  // namespace lark::features
