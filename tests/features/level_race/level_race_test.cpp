/*
 * Runs a race of one player against four bots through a static helper and checks its progress,
 * ranking, screens, analytics and flow steps. The fixture installs the config, sets the clock and
 * loads the menu before it initialises the race; tests then join, move the clock and raise wins.
 * Bot progress follows from the seconds since the start, so a test places the bots by choosing a
 * second and the player by forcing a count. The race lives in a stored record that outlasts
 * Restart, which lets tests read it back or damage it.
 */
#include "features/level_race/level_race_helper.h"

#include "engine/core/json.h"
#include "features/level_race/level_race_flow_items.h"
#include "framework/config/config_keys.h"
#include "framework/events/game_event_hub.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/levels/level_helper.h"
#include "platform/preferences.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark::features {
namespace {

using ::testing::ElementsAre;
using Race = LevelRaceHelper;

// The packed event data: 20 levels in a day; at the harder difficulty the bots finish after 10, 13.6, 18.9 and 26.4
// hours.
constexpr int kGoal = 20;
constexpr int kDay = 86400;
// The last time lies 8600 seconds past kDay, so at this difficulty three bots can reach the goal
// within the day and the fourth cannot.
constexpr std::array<int, 4> kFinish{36000, 49000, 68000, 95000};

class LevelRaceTest : public test::FrameworkTest {
 protected:
  static inline const DateTime kStart = DateTime::FromDate(2024, 5, 6) + TimeSpan::FromHours(9);

  // Level 40 is above the open level 12 and gives difficulty 1, so tests that set no level of
  // their own race at the harder difficulty.
  LevelRaceTest() {
    InstallConfig(kConfig);
    SetClock(kStart);
    Load(SceneType::Menu);
    LevelHelper::SetLevelIndex(40);
    Race::Init();
  }

  // A relaunch on the same files.
  void Restart(std::map<std::string, std::string> config = kConfig) {
    Relaunch();
    StartFramework();
    // merge adds just the keys that are still absent, so a caller's value wins: passing
    // LevelRaceEnabled as "false" keeps it and gains the open level "12". It moves nodes out of
    // its source, hence the copy of the constant map.
    config.merge(std::map(kConfig));
    InstallConfig(config);
    Load(SceneType::Menu);
    Race::Init();
  }

  static inline const std::map<std::string, std::string> kConfig{{"LevelRaceEnabled", "true"},
                                                                 {"LevelRaceOpenLevel", "12"}};

  // Joins at the harder difficulty and lets that many seconds pass.
  void JoinAndWait(int seconds) {
    Race::Participate();
    After(seconds);
  }
  // Counts from kStart and not from the current time, so two calls do not add up: After(50) and
  // then After(90) leaves the clock at 90 seconds.
  void After(int seconds) { SetClock(kStart + TimeSpan::FromSeconds(seconds)); }

  // Raises the LevelSuccess event instead of calling the race, so a counted win also shows that
  // the race listens to that event.
  static void Win(LevelEnding ending = LevelEnding::Won) {
    test::RaiseLevelEvent(GameEventType::LevelSuccess, {}, test::PlayedOutcome(ending));
  }

  // The bot indices from first place to last, with -1 standing for the player.
  static std::vector<int> BotOrder() {
    std::vector<int> bots;
    for (const LevelRaceRankingRow& row : Race::GetRankings()) bots.push_back(row.botIndex);
    return bots;
  }
};

TEST_F(LevelRaceTest, AFirstReadStoresAResetRecordAndADamagedOneStartsAnew) {
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);
  EXPECT_EQ(platform::Prefs().GetString("LevelRacePersistedData"),
            R"({"levelsPassed":0,"startSeconds":0,"state":0,"names":null,"lastProgressSeconds":0,"raceUuid":"",)"
            R"("difficulty":1})");

  Race::Participate();
  Win();
  // Comparing the whole serialized text covers each stored field at once, names and start time
  // included.
  const std::string stored = platform::Prefs().GetString("LevelRacePersistedData");
  Restart();
  EXPECT_EQ(Race::GetPersistedData().Serialize(), stored);
  EXPECT_EQ(Race::GetLevelsPassed(), 1);
  // A UUID in text form has 32 hex digits and 4 hyphens.
  EXPECT_EQ(Race::GetPersistedData().raceUuid.size(), 36u);

  // Broken JSON, a difficulty out of range and a state out of range. The second also holds a state
  // other than the reset 0, so NotParticipated shows that the record is dropped as a whole and not
  // mended field by field.
  for (const char* damaged : {R"({"levelsPassed":)", R"({"state":1,"difficulty":7})", R"({"state":3})"}) {
    platform::Prefs().SetString("LevelRacePersistedData", damaged);
    Restart();
    EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated) << damaged;
    EXPECT_EQ(TakeErrors().size(), 1u) << damaged;
  }
}

TEST_F(LevelRaceTest, TheDifficultyAndTheGeneratedNamesFollowTheLevel) {
  // The levels sit on both sides of the steps: difficulty changes between 10 and 11, the number of
  // generated names between 29 and 30 and again between 149 and 150.
  const struct {
    int level, difficulty, fewestGenerated, mostGenerated;
  } cases[] = {{10, 0, 2, 3}, {11, 1, 2, 3}, {29, 1, 2, 3}, {30, 1, 1, 2}, {149, 1, 1, 2}, {150, 1, 0, 0}};
  for (const auto& [level, difficulty, fewest, most] : cases) {
    LevelHelper::SetLevelIndex(level);
    // Between the bounds the number of generated names may differ from race to race, so several
    // races are drawn at each level. Participate starts a new race even while one is running.
    for (int race = 0; race < 8; ++race) {
      Race::Participate();
      const LevelRacePersistedData& record = Race::GetPersistedData();
      EXPECT_EQ(record.difficulty, difficulty) << level;
      const std::vector<std::string>& names = *record.names;
      ASSERT_EQ(names.size(), 4u);
      std::vector<bool> isGenerated;
      for (const std::string& name : names) {
        EXPECT_EQ(std::ranges::count(names, name), 1) << name;
        EXPECT_FALSE(name.empty());
        isGenerated.push_back(name.starts_with("Player"));
      }
      // The generated names go to the fastest bots.
      EXPECT_TRUE(std::ranges::is_sorted(isGenerated, std::greater())) << level;
      const auto generated = std::ranges::count(isGenerated, true);
      EXPECT_GE(generated, fewest) << level;
      EXPECT_LE(generated, most) << level;
    }
  }
}

TEST_F(LevelRaceTest, WinsCountUpToTheGoalExceptSkips) {
  Win();
  EXPECT_EQ(Race::GetLevelsPassed(), 0);  // not in a race

  JoinAndWait(100);
  // A skipped level adds nothing, while a side-skipped one counts like a win, which makes 2 with
  // the plain win below.
  Win(LevelEnding::Skipped);
  EXPECT_EQ(Race::GetLevelsPassed(), 0);
  Win(LevelEnding::SideSkipped);
  Win();
  EXPECT_EQ(Race::GetLevelsPassed(), 2);
  EXPECT_EQ(Race::GetPersistedData().lastProgressSeconds, kStart.UnixSeconds() + 100);

  Race::ForceSetProgress(kGoal);
  // The clock moves on so that a refused win which still refreshed lastProgressSeconds would show
  // up as 200 instead of 100.
  After(200);
  EXPECT_FALSE(Race::TryAddProgress());
  EXPECT_EQ(Race::GetLevelsPassed(), kGoal);
  EXPECT_EQ(Race::GetPersistedData().lastProgressSeconds, kStart.UnixSeconds() + 100);
}

TEST(LevelRaceBotTest, LeftOverSecondsGoOnAtTheNextPace) {
  const LevelRaceBotSegmentData bot{{100, 30, 10, 0}};
  const struct {
    int seconds, levels;
  } cases[] = {{-5, 0}, {0, 0}, {99, 0}, {100, 1}, {250, 5}, {500, 5}, {530, 6}, {650, 10}, {700, 15}, {99999, 15}};
  // 250 seconds give 2 levels at 100; the 50 left give 1 at 30, and the 20 left then give 2 at 10,
  // 5 in all. 99 seconds do not pay for a first level, so nothing is passed on. A pace holds for
  // at most 5 levels: 700 seconds give 5 + 5 + 5, and the last pace of 0 adds none however long
  // the wait.
  for (const auto& [seconds, levels] : cases) EXPECT_EQ(BotLevelsAfter(bot, 20, seconds), levels) << seconds;
  EXPECT_EQ(BotLevelsAfter({{10, 10}}, 10, 99999), 10);  // never past the goal
}

TEST_F(LevelRaceTest, ThePlayerWinsTiesBelowTheGoalAndAtItOnlyWhenFirstOver) {
  // Bot 0 has 7 levels after 5 x 1500 + 2 x 1700 seconds.
  JoinAndWait(10900);
  EXPECT_EQ(Race::GetProgressForBot(0), 7);
  Race::ForceSetProgress(7);
  EXPECT_THAT(BotOrder(), ElementsAre(-1, 0, 1, 2, 3));
  Race::ForceSetProgress(6);
  EXPECT_THAT(BotOrder(), ElementsAre(0, -1, 1, 2, 3));

  // Reaching the goal at second 35999 beats bot 0, while 36000, the bot's own second, does not.
  // The second round turns the clock back from 36005, and forcing the goal again stamps the new
  // moment.
  for (const auto& [second, userFirst] : {std::pair(kFinish[0] - 1, true), {kFinish[0], false}}) {
    After(second);
    Race::ForceSetProgress(kGoal);
    // Five seconds later both stand at the goal, so the order rests on when they got there and not
    // on the counts.
    After(kFinish[0] + 5);
    EXPECT_EQ(BotOrder().front(), userFirst ? -1 : 0) << second;
    EXPECT_TRUE(Race::IsEnded());
  }
}

TEST_F(LevelRaceTest, ThreeBotsAtTheGoalEndTheRaceAndTheLastTwoShowTheWinnersMoment) {
  JoinAndWait(kFinish[2]);
  Race::ForceSetProgress(3);
  EXPECT_TRUE(Race::IsEnded());
  // Bot 3 had 5 + 3 levels when bot 0 finished, and has 15 now.
  EXPECT_EQ(Race::GetProgressForBot(3), 15);
  std::vector<LevelRaceRankingRow> rows = Race::GetRankings();
  EXPECT_EQ(rows[3], (LevelRaceRankingRow{3, Race::GetPersistedData().names->at(3), 8, 3}));
  // The fields are the order counted from 0, the name, the levels shown and the bot index.
  EXPECT_EQ(rows[4], (LevelRaceRankingRow{4, Race::kUserName, 3, -1}));
  EXPECT_EQ(Race::GetLevelCountsString(), "20,20,20,8,3");

  // Ahead of bot 3 now, but not at the winner's moment: the two change places and keep their numbers.
  Race::ForceSetProgress(10);
  // By the clock bot 3 leads the player with 15 to 10, but its row shows 8, so the player's row
  // moves up. GetUserRank then answers the place in the rows, 3, while the analytics send the kept
  // number, 4.
  rows = Race::GetRankings();
  EXPECT_EQ(rows[3].botIndex, -1);
  EXPECT_EQ(rows[3].order, 4);
  EXPECT_EQ(Race::GetUserRank(), 3);
  EXPECT_EQ(Race::GetEvtParameters(true).At("user_rank").As<int>(), 4);
}

TEST_F(LevelRaceTest, TheScreenToOpenFollowsTheStateAndTheClock) {
  EXPECT_EQ(Race::GetScreenTypeToOpen(), ScreenType::LevelRaceIntroScreen);
  EXPECT_TRUE(Race::IsNotificationAvailable());
  // At the easier difficulty only two bots finish within the day.
  LevelHelper::SetLevelIndex(10);
  JoinAndWait(kDay - 1);
  Race::ForceSetProgress(3);
  EXPECT_FALSE(Race::IsNotificationAvailable());
  EXPECT_EQ(Race::GetScreenTypeToOpen(), ScreenType::LevelRaceLeaderboardScreen);
  EXPECT_EQ(Race::GetRemainingSeconds(), 1);
  After(kDay + 600);
  // The remaining time stops at 0 and does not go to -600.
  EXPECT_EQ(Race::GetRemainingSeconds(), 0);
  EXPECT_EQ(Race::GetScreenTypeToOpen(), ScreenType::LevelRaceLeaderboardEndScreen);
  // The player at the goal ends it too, early.
  JoinAndWait(3600);
  Race::ForceSetProgress(kGoal);
  EXPECT_EQ(Race::GetScreenTypeToOpen(), ScreenType::LevelRaceLeaderboardEndScreen);
}

TEST_F(LevelRaceTest, AnalyticsDescribeTheRaceFromStartToEnd) {
  JoinAndWait(0);
  const std::string start = std::to_string(kStart.UnixSeconds());
  const Json begun = ToJson(Race::GetEvtParameters(false));
  // The doubled braces are fmt's escape for single ones. A start event carries these four fields
  // and no result yet.
  EXPECT_EQ(begun, Json::parse(fmt::format(R"({{"event_start_timestamp":"{}","level_race_uuid":"{}",)"
                                           R"("event_type":"start","difficulty":"1"}})",
                                           start, Race::GetPersistedData().raceUuid)));
  After(50);
  // Without a win there is no progress to measure, so the player's duration is 0 although 50
  // seconds have passed. After the win at 50 it stays 50 while the event's own duration runs on to
  // 90.
  EXPECT_EQ(Race::GetEvtParameters(true).At("user_duration").As<int>(), 0);
  Win();
  After(90);
  const Parameters ended = Race::GetEvtParameters(true);
  std::vector<std::string> keys;
  for (const auto& [key, value] : ended) keys.push_back(key);
  EXPECT_THAT(keys, ElementsAre("event_start_timestamp", "level_race_uuid", "event_type", "difficulty",
                                "event_duration", "user_duration", "user_finish_timestamp", "event_end_timestamp",
                                "level_counts_all", "user_comp_level", "user_rank"));
  EXPECT_EQ(ended.At("event_duration").As<std::string>(), "90");
  EXPECT_EQ(ended.At("user_duration").As<int>(), 50);
  EXPECT_EQ(ended.At("user_comp_level").As<int>(), 1);
  EXPECT_EQ(ended.At("level_counts_all").As<std::string>(), "1,0,0,0,0");
}

TEST_F(LevelRaceTest, TheBannerIsOfferedDuringARaceThatIsNotHeldBack) {
  // Fresh parameters for each call, so an offer made earlier cannot linger in a later answer.
  const auto offered = [] {
    Parameters parameters;
    Race::OnLevelSuccessGather(test::PlayedOutcome(), parameters);
    return parameters.Contains("banner_level_race");
  };
  EXPECT_FALSE(offered());
  Race::Participate();
  EXPECT_TRUE(offered());
  DynamicFlowSystem::SetStatus(DynamicFlowEvent::LevelRace, EventFlowHoldStatus::BeingHold);
  EXPECT_FALSE(offered());
}

TEST_F(LevelRaceTest, ARaceThatIsNoLongerOpenEndsSilentlyAtTheNextSceneChange) {
  Race::Participate();
  // At level 40 a scene change leaves the race running, so the end below is due to the level
  // dropping under 12.
  Load(SceneType::Menu);
  EXPECT_EQ(Race::GetState(), LevelRaceState::InRace);
  LevelHelper::SetLevelIndex(11);
  Load(SceneType::Menu);
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);

  LevelHelper::SetLevelIndex(40);
  Race::Participate();
  Restart({{"LevelRaceEnabled", "false"}});
  // Restart loads the menu before it calls Race::Init, so this is the first scene change after the
  // race was set up again.
  Load(SceneType::Menu);
  EXPECT_EQ(Race::GetState(), LevelRaceState::NotParticipated);
}

TEST_F(LevelRaceTest, WithoutItsEventDataTheRaceIsOffAndSaysWhy) {
  EXPECT_TRUE(Race::IsOpen());
  // The merged config still has the race enabled, so its being off comes from the event data
  // alone.
  Restart({{"LevelRaceJson", "99"}});
  EXPECT_FALSE(Race::IsEnable());
  EXPECT_FALSE(Race::IsOpen());
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(LevelRaceTest, TheAutoPopUpComesEverySixthLevelPastTheOpenLevel) {
  Restart({{"LevelRaceOpenLevel", "10"}});
  LevelRaceFlowItemWithSegmentation afterWin(true), notAfterWin(false);
  // The pop-up is due when the level is 1 past a multiple of 6 above the open level: 23 - 10 = 13
  // = 2 x 6 + 1 shows, 24 - 10 = 14 does not. The arguments are crossed with the constructors'
  // flags to show that the constructor's flag decides.
  for (const auto& [level, shows] : {std::pair(10, false), {11, true}, {23, true}, {24, false}, {29, true}}) {
    LevelHelper::SetLevelIndex(level);
    EXPECT_EQ(afterWin.ShouldProcess(false), shows) << level;
    EXPECT_FALSE(notAfterWin.ShouldProcess(true)) << level;
  }
  Race::Participate();
  // Level 29 was due a moment ago, so it is the running race that holds the pop-up back.
  EXPECT_FALSE(afterWin.ShouldProcess(true));

  // A race that is switched off offers nothing.
  Restart({{"LevelRaceOpenLevel", "10"}, {"LevelRaceEnabled", "false"}});
  LevelHelper::SetLevelIndex(11);
  EXPECT_FALSE(LevelRaceFlowItemWithSegmentation(true).ShouldProcess(false));
}

TEST_F(LevelRaceTest, TheRaceStepShowsAtTheOpenLevelAndAtARaceOver) {
  LevelRaceFlowItem item(true);
  LevelHelper::SetLevelIndex(12);
  EXPECT_TRUE(item.ShouldProcess(true));
  // Unlike the segmented step, this one heeds the argument when it invites at the open level.
  EXPECT_FALSE(item.ShouldProcess(false));
  LevelHelper::SetLevelIndex(13);
  EXPECT_FALSE(item.ShouldProcess(true));
  Race::Participate();
  LevelHelper::SetLevelIndex(12);
  EXPECT_FALSE(item.ShouldProcess(true)) << "no invitation during a race";
  // At exactly kDay no second remains and the race is over; its result shows even where the
  // argument is false.
  After(kDay);
  EXPECT_TRUE(item.ShouldProcess(false));
  Restart({{"LevelRaceEnabled", "false"}});
  EXPECT_FALSE(item.ShouldProcess(false));
}

}  // namespace
}  // namespace lark::features
