/*
 * Plays levels through the real scene loading and checks which level data is chosen, what is saved
 * and what the level events report. The player's level index grows with each main level won; a
 * mapping turns it into a real index in the served order, where base levels come once and loop
 * levels repeat. Tests serve their own orders or configuration, load a scene, and then raise the
 * start and the win with parameters taken from the live controller. Broken data, challenges, other
 * game types, stages, collectibles and streaks are covered as well.
 */
#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/scene/scene.h"
#include "framework/levels/challenge_mode_adapter.h"
#include "framework/levels/game_controller_stage_extension.h"
#include "framework/levels/level_addressable_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/levels/level_success_streak_counter.h"
#include "framework/levels/star_collection_adapter.h"
#include "framework/lifecycle/in_game_app_kill_checker.h"
#include "platform/desktop/desktop_attribution.h"
#include "platform/desktop/desktop_preferences.h"
#include "platform/preferences.h"
#include "support/framework_test.h"
#include "support/level_events.h"

namespace lark {
namespace {

using platform::Prefs;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Loader = LevelAddressableHelper;

class LevelsTest : public test::FrameworkTest {
 protected:
  // A scene with nothing but the controller is enough for the helpers below; a test that needs
  // more defines "Game" again.
  LevelsTest() {
    Scene::Define("Game", [](Node& root) { root.AddChild("Controller").Add<GameControllerBase>(); });
  }

  // Needs a loaded Game scene, since the controller is created along with it.
  static GameControllerBase& Controller() { return *GameControllerBase::Instance(); }

  // The load comes first because the event's parameters are read from the controller that it
  // creates.
  void Play() {
    Load(SceneType::Game);
    GameEventHubHelper::TriggerEvent(GameEventType::LevelStart, Controller().GetLevelStartParameters(),
                                     Controller().GetLevelStartAnalyticParameters());
  }

  static void Win() {
    LevelOutcome won = test::PlayedOutcome();
    // Taken from the controller, which still names the level being played when the saved index is
    // about to move on.
    won.level = Controller().LevelIndex();
    LevelEnd::Raise(won, Controller().GetLevelSuccessParameters(), Controller().GetLevelSuccessAnalyticParameters());
  }

  static int RealIndex() { return LevelHelper::GetRealLevelIndex(LevelHelper::GetLevelIndex()); }
};

TEST_F(LevelsTest, BaseLevelsPlayOnceAndLoopLevelsForEver) {
  std::vector<std::string> played, won;
  for (int i = 0; i < 8; ++i) {
    Play();
    const Json start = TakeEvent("level_start")["parameters"];
    EXPECT_EQ(Loader::LevelDataString(), start.value("level_folder", ""));
    played.push_back(fmt::format("{} {} {}", start.value("level_name", ""), start.value("level_loop_status", ""),
                                 start.value("level_loop_count", "")));
    Win();
    // After the win the index names the next level, and the level played is still at hand.
    const LevelHelper::PlayedLevel level = LevelHelper::GetPlayedLevel();
    won.push_back(fmt::format("{} {} {}", level.mainIndex, level.realIndex, EnumName(level.type)));
  }
  // Levels 1 to 3 are the base; after them 4 and 5 repeat. Index 8 gives 4 + (8 - 4) % 2 = 4,
  // which is level 104, with a loop count of (8 - 4) / 2 = 2.
  EXPECT_THAT(played, ElementsAre("101 base_levels 0", "102 base_levels 0", "103 base_levels 0", "104 loop_levels 0",
                                  "105 loop_levels 0", "104 loop_levels 1", "105 loop_levels 1", "104 loop_levels 2"));
  EXPECT_THAT(won, ElementsAre("1 1 Medium", "2 2 Hard", "3 3 SuperHard", "4 4 Normal", "5 5 Medium", "6 4 Normal",
                               "7 5 Medium", "8 4 Normal"));
  // (1235 - 4) % 2 = 1, so this is real level 5, which is Medium.
  EXPECT_EQ(LevelHelper::GetLevelTypeForSagaTrack(1235, false), LevelType::Medium);

  Step();
  Kill();
  Launch();
  StartFramework();
  // Eight wins from level 1 make 9, and that survives the kill; the session's own count starts
  // again at 0.
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 9);
  EXPECT_EQ(LevelHelper::GetActiveSessionPassedLevelCount(), 0);
}

TEST_F(LevelsTest, AnOrderWithoutLoopLevelsPlaysToItsEnd) {
  ServeLevels(99, 2, 0);
  // With two base levels and no loop, index 3 has nothing to fall back on.
  Load(SceneType::Menu);
  EXPECT_EQ(LevelHelper::GetRealLevelIndex(2), 2);
  EXPECT_THROW(LevelHelper::GetRealLevelIndex(3), std::out_of_range);
}

TEST_F(LevelsTest, TheOldProgressKeyIsMovedOnce) {
  Prefs().SetInt("levelIndex", 57);
  Relaunch();
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 57);
  // With the old key gone, a later launch cannot write the old value over newer progress.
  EXPECT_FALSE(Prefs().HasKey("levelIndex"));
  EXPECT_EQ(LevelHelper::GetLastStartedMainLevelIndex(), 57);
}

TEST_F(LevelsTest, AttemptsCountPerLevel) {
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const std::string previousId = LevelHelper::GetAttemptId();
    Play();
    EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), attempt);
    // Each attempt gets a new id even on the same level, while the number goes back to 1 with the
    // next level.
    EXPECT_NE(LevelHelper::GetAttemptId(), previousId);
  }
  Win();
  Play();
  EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);
}

TEST_F(LevelsTest, MilestonesThinOut) {
  for (const int level : {25, 31, 190, 210, 250, 1100, 1150, 10100}) {
    LevelHelper::SetLevelIndex(level);
    LevelHelper::OnGameControllerAwake(level);
    test::RaiseLevelEvent(GameEventType::LevelSuccess);
  }
  std::vector<std::string> names = StandIn<platform::DesktopAttribution>().EventNames();
  // The eight wins each send the general event; erasing those leaves the numbered milestones. They
  // become rarer higher up: 190 has one and 210 has not, 1100 has one and 1150 has not.
  EXPECT_EQ(std::erase(names, "level_completed"), 8);
  EXPECT_THAT(names,
              ElementsAre("Level_25_completed", "Level_190_completed", "Level_250_completed", "Level_1100_completed"));
}

// A lookup only reads; the start of the level stores what it settled.
TEST_F(LevelsTest, AForcePlayRuleMovesOnlyLoopPlayersAndThenDrivesTheMapping) {
  // Version 2 of the order carries an enabled rule that sends loop players to real level 6. Level
  // 1 is a base level, so its player stays there.
  const Json newVersion = {{"v", 2}, {"f", {{"e", true}, {"i", 6}}}};
  ServeLevels(99, 3, 4, newVersion);
  Load(SceneType::Menu);
  EXPECT_EQ(RealIndex(), 1);

  // Without the rule, 700 would map to 4 + (700 - 4) % 4 = 4. Asking twice gives the same 6, and
  // the checks after it show that neither the forced index nor the version has been stored.
  LevelHelper::SetLevelIndex(700);
  EXPECT_EQ(RealIndex(), 6);
  EXPECT_EQ(RealIndex(), 6);
  EXPECT_FALSE(LevelHelper::TryGetForcedRealLevelIndex());
  EXPECT_EQ(LevelHelper::GetLevelDataVersion(), -1);

  Play();
  EXPECT_EQ(LevelHelper::TryGetForcedRealLevelIndex(), 6);
  EXPECT_EQ(LevelHelper::GetLevelDataVersion(), 2);
  // Once a forced index is stored, the mapping goes by it and not by the index asked for, so even
  // 2 gives 6.
  EXPECT_EQ(LevelHelper::GetRealLevelIndex(2), 6);
  EXPECT_EQ(Loader::LevelDataKey(), "MainLevels99/level106.txt");
  Win();
  EXPECT_EQ(LevelHelper::GetPlayedLevel().realIndex, 6);
  EXPECT_EQ(RealIndex(), 7);

  // A win moves the forced index on by one, and after 7, the last level, it wraps to 4, the first
  // loop level. Together with the win above that makes four, from 700 to 704.
  for (const int next : {4, 5, 6}) {
    Play();
    Win();
    EXPECT_EQ(RealIndex(), next);
  }
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 704);
}

TEST_F(LevelsTest, LookupsStoreNothing) {
  struct Case {
    const char* name;
    Json order;
    int levelIndex;
    std::map<std::string, int> stored;
  };
  // The folder gets 3 base and 4 loop levels, 7 in total. An "i" of 4 or 6 therefore names a loop
  // level, and the forced 12 lies past the end.
  const Case cases[] = {
      {"a fresh player", Json::object(), 1, {}},
      {"the last base level", Json::object(), 3, {}},
      {"a version that waits", {{"v", 2}, {"f", {{"e", true}, {"i", 6}}}}, 700, {}},
      {"a version that is taken",
       {{"v", 2}, {"f", {{"e", true}, {"i", 6}}}},
       700,
       {{"LastAttemptingLevelPlayedControl", 1}, {"IsLoopLevelsStarted", 1}}},
      {"a loop level to finish",
       {{"v", 2}, {"f", {{"e", true}, {"i", 4}}}},
       700,
       {{"LastAttemptingLevelNameInLoopLevels", 106}, {"IsLoopLevelsStarted", 1}}},
      {"a forced index past the end", Json::object(), 30, {{"ForcedRealLevelIndex", 12}}},
  };
  for (const Case& c : cases) {
    Relaunch();
    StartFramework();
    ServeLevels(99, 3, 4, c.order);
    Load(SceneType::Menu);
    // Cleared after the load, so that the store holds just the level index and the values the case
    // lists, whatever was saved on the way here.
    Prefs().DeleteAll();
    LevelHelper::SetLevelIndex(c.levelIndex);
    for (const auto& [key, value] : c.stored) Prefs().SetInt(key, value);
    const Json before = StandIn<platform::DesktopPreferences>().ToJson();
    // 1 and 3 are base levels, 5 is a loop level, and 9 lies past the 7 levels, in the second
    // round of the loop.
    for (const int index : {1, 3, 5, 9, c.levelIndex}) {
      LevelHelper::GetRealLevelIndex(index);
      LevelHelper::GetLevelInfo(index);
      LevelHelper::GetLevelType(index);
    }
    LevelHelper::GetLoopCount();
    EXPECT_EQ(StandIn<platform::DesktopPreferences>().ToJson(), before) << c.name;
  }
}

TEST_F(LevelsTest, ANewVersionLetsThePlayerFinishTheLoopLevelTheyWereOn) {
  ServeLevels(99, 3, 4, {{"v", 2}, {"f", {{"e", true}, {"i", 4}}}});
  LevelHelper::SetLevelIndex(700);
  // By its number 700 would map to level 104, and the new version asks for 104 too, so the 106 can
  // come only from this stored name. Once that level is won, the rule takes effect.
  Prefs().SetInt("LastAttemptingLevelNameInLoopLevels", 106);
  Play();
  EXPECT_EQ(Loader::LevelDataKey(), "MainLevels99/level106.txt");
  EXPECT_EQ(TakeEvent("level_start")["parameters"]["level_name"], "106");
  Win();
  Play();
  EXPECT_EQ(Loader::LevelDataKey(), "MainLevels99/level104.txt");
}

TEST_F(LevelsTest, SkippingLevelsByHandForcesNothing) {
  LevelHelper::Debug().forcedLevelSuccessCount = 1;
  LevelHelper::AddForcedLevelSuccess();
  Play();
  // The index has moved from 1 to 2 and the mapping follows it in the ordinary way.
  EXPECT_EQ(RealIndex(), 2);
}

TEST_F(LevelsTest, WithoutItsDataNoLevelStartsAndARetryAsksAgain) {
  // The first four faults lie in the order itself. In the last the order can be read, but the
  // level file it names does not exist.
  const std::pair<const char*, const char*> kFaults[] = {
      {R"({"b":[{"n":)", "Failed to parse MainLevels99/level_data.json"},
      {R"({"b":null})", "lists no level"},
      {R"({"b":[{"n":101}],"e":{"Dragon":3}})", "is no element"},
      {R"({"b":[{"n":101}],"f":{"e":true,"i":2}})", "has no level 2"},
      {R"({"b":[{"n":9999}]})", "Failed to load addressable: MainLevels99/level9999.txt"},
  };
  // Set once, before the first load; the retries have to keep it until a level starts.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, 7);
  for (const auto& [order, complaint] : kFaults) {
    SetContent("MainLevels99/level_data.json", order);
    // The test begins in the Initial scene, so the first round loads and the later ones retry from
    // the failure scene. Each retry reads the order again and so meets the new fault.
    Scene::Name() == "Initial" ? SceneHandler::LoadScene(SceneType::Game, "Test") : SceneHandler::RetryFailedLoad();
    Step();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(complaint)));
    EXPECT_EQ(Scene::Name(), SceneHandler::kLoadFailedScene);
  }

  // The last order names level 9999, so supplying that file is enough for the retry to succeed.
  SetContent("MainLevels99/level9999.txt", "at last");
  SceneHandler::RetryFailedLoad();
  Step();
  EXPECT_EQ(Scene::Name(), "Game");
  EXPECT_EQ(Loader::LevelDataString(), "at last");
  EXPECT_EQ(SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex), 7);
  // The failed loads before this one were not counted as attempts.
  EXPECT_EQ(LevelHelper::GetLevelAttemptNumber(), 1);
}

TEST_F(LevelsTest, AServedFolderThatCannotBeLoadedGivesWayToThePackedLevels) {
  const std::pair<const char*, const char*> kFaults[] = {
      {"-1", nullptr},  // out of range: the packed folder, with a warning and no error
      {"2147483647", nullptr},
      {"7", "Failed to load addressable: MainLevels7/level_data.json; playing the packed levels instead"},
      {R"({"b":[{"n":101,"m":-1}]})", R"(entry 1 of "b" has "m": -1, outside 0 to 10000)"},
      {R"({"b":[{"n":101}],"l":[{"n":102,"t":99}]})", R"(entry 1 of "l" has "t": 99, outside 0 to 4)"},
      {R"({"b":[{"n":101,"c":-5}]})", R"("c": -5)"},
      {R"({"b":[{"n":9999}]})", "Failed to load addressable: MainLevels5/level9999.txt"},
  };
  for (const auto& [served, complaint] : kFaults) {
    Relaunch();
    StartFramework();
    // An order is served from folder 5; any other entry is itself the folder number for the
    // configuration.
    const bool isOrder = served[0] == '{';
    if (isOrder) SetContent("MainLevels5/level_data.json", served);
    InstallConfig({{"LevelFolder", isOrder ? "5" : served}});
    for (const SceneType scene : {SceneType::Menu, SceneType::Game}) {
      Load(scene);
      EXPECT_EQ(Scene::Name(), EnumName(scene)) << served;
    }
    const std::vector<std::string> errors = TakeErrors();
    if (complaint) {
      // Each also passes on an empty list, so emptiness is ruled out separately. The complaint may
      // appear more than once, as two scenes are loaded.
      EXPECT_THAT(errors, AllOf(Not(IsEmpty()), Each(HasSubstr(complaint)))) << served;
    } else {
      EXPECT_THAT(errors, IsEmpty()) << served;
    }
    EXPECT_EQ(Loader::LevelDataString(), "MainLevels99/level101.txt") << served;
    // These are the 3 base levels and 2 loop levels of the packed folder.
    EXPECT_EQ(Loader::LevelsData().TotalLevelCount(), 5) << served;
  }
}

TEST_F(LevelsTest, TheConfigurationMayCarryAFoldersOrder) {
  // Orders are keyed by folder under "d". Folder 99 gets a single level here, so index 1 plays 103
  // instead of 101.
  InstallConfig({{"LevelDataConfig", R"({"d":{"99":{"b":[{"n":103}]}}})"}});
  Play();
  EXPECT_EQ(Loader::LevelDataKey(), "MainLevels99/level103.txt");

  Relaunch();
  StartFramework();
  InstallConfig({{"LevelDataConfig", "{broken"}});
  Load(SceneType::Game);
  // The unreadable configuration costs one error, and the folder's own order is played.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to parse level data config")));
  EXPECT_EQ(Loader::LevelDataKey(), "MainLevels99/level101.txt");
}

TEST_F(LevelsTest, TheDeciderPicksAnotherFolder) {
  InstallConfig({{"RandomLevelDistributionEnabled", "true"}});
  ServeLevels(99, 150, 50, {{"e", {{"Hint", 3}, {"7", 160}}}});
  ServeLevels(199, 150, 50);
  ServeLevels(1, 150, 50);
  const auto folderAt = [&](int level, int attemptsSoFar) {
    LevelHelper::SetLevelIndex(level);
    // Stored before the load, because the folder is chosen while the scene loads.
    PersistenceManager::Set(LevelPersistedTypes::LastStartedLevelAttemptNumber, attemptsSoFar);
    Load(SceneType::Game);
    // std::size counts the literal's closing zero, hence the - 1. std::stoi stops at the slash, so
    // "MainLevels199/" gives 199.
    return std::stoi(Loader::LevelDataKey().substr(std::size("MainLevels") - 1));
  };
  // At level 19 two attempts so far lead to folder 199, and three lead back to 99. At 18 and 126
  // two attempts change nothing.
  EXPECT_EQ(folderAt(19, 2), 199);
  EXPECT_EQ(folderAt(19, 3), 99);
  EXPECT_EQ(folderAt(18, 2), 99);
  EXPECT_EQ(folderAt(126, 2), 99);
  EXPECT_EQ(folderAt(160, 2), 99);
  // Folder 99 places element 7 at level 160. One level later folder 1 is picked, until the element
  // is marked as seen.
  EXPECT_EQ(folderAt(161, 2), 1);
  Prefs().SetInt("seenElementNo_7", 1);
  EXPECT_EQ(folderAt(161, 2), 99);
}

TEST_F(LevelsTest, AnotherGameTypeLoadsWhatItsLoaderNames) {
  Loader::SetCustomLevelLoader([] { return std::vector<std::string>{"MainLevels99/level104.txt"}; });
  // Both the loader and the game type have to be in place before the load that uses them.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
  Load(SceneType::Game);
  EXPECT_EQ(Loader::CustomLevelDataStrings().at(Loader::GetLevelFolderPathAnalytics()), "MainLevels99/level104.txt");
  EXPECT_EQ(GameControllerData::GetActiveGameType(), GameType::SurvivorMode);
  Load(SceneType::Menu);
  EXPECT_EQ(GameControllerData::GetActiveGameType(), GameType::Normal);
  // The prefix still names the mode just left, although the active type is Normal again.
  EXPECT_EQ(GameControllerData::GetSourcePrefix(), "survivor_mode_");
}

TEST_F(LevelsTest, AChallengeLastsThroughARetryAndLeavesProgressAlone) {
  // Unreadable saved attempts cost one error and do not stop the challenge. Counting begins
  // afresh: the start is attempt 1 and the retry attempt 2, as the win reports.
  Prefs().SetString("ChallengeAttemptData", "{cut");
  ChallengeModeAdapter::StartChallenge(12);
  Step();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ChallengeAttemptData")));
  GameEventHubHelper::TriggerEvent(GameEventType::LevelRetry);
  Play();
  Win();
  const Json success = TakeEvent("level_success")["parameters"];
  EXPECT_EQ(success["challenge_level_index"], 12);
  EXPECT_EQ(success["attempt_count"], 2);
  EXPECT_EQ(success["level_type"], "Challenge");
  EXPECT_EQ(LevelHelper::GetLevelIndex(), 1);

  // Going to the menu ends the challenge, so its index is gone from the scene_load event.
  Load(SceneType::Menu);
  EXPECT_FALSE(ChallengeModeAdapter::IsChallengeMode());
  EXPECT_FALSE(TakeEvent("scene_load")["parameters"].contains("challenge_level_index"));
}

TEST_F(LevelsTest, PlayTimeCountsFromTheFirstMoveAndStagesJoinTheLevelsEvents) {
  // Replaces the fixture's scene with one that has a two-stage extension beside the controller.
  Scene::Define("Game", [](Node& root) {
    root.Add<GameControllerBase>();
    root.Add<GameControllerStageExtensionBase>(2);
  });
  Play();
  auto& stages = Scene::Root().Get<GameControllerStageExtensionBase>();
  StepSeconds(2);
  Controller().OnFirstMove();
  StepSeconds(1.5f);
  // Stage time includes the wait before the first move, 2 + 1.5 = 3.5 seconds, while play time
  // counts just the 1.5 after it. No time passes before the win, so the level's own time is 3.5 as
  // well.
  stages.OnStageSuccess();
  EXPECT_EQ(TakeEvent("level_stage_success")["parameters"]["stage_times"], "3.5");
  stages.OnStageStart();
  Win();
  const Json success = TakeEvent("level_success")["parameters"];
  EXPECT_EQ(success["play_time_secs"], "1.5");
  EXPECT_EQ(success["level_time_secs"], "3.5");
  EXPECT_EQ(success["level_stage_index"], 2);
}

// The stars are counted from the multiplier as the level reports it, as the trophies are.
TEST_F(LevelsTest, AWinsCollectiblesTakeTheMultiplierThatTheLevelReports) {
  StarCollectionAdapter::Get().isActive = [] { return true; };
  StarCollectionAdapter::Get().onLevelSuccess = [](float multiplier) {
    return static_cast<int>(std::ceil(30 * multiplier));
  };
  // As a float, 1.1f * 3 lands slightly above 3.3, and 30 times that would be rounded up to 100 by
  // ceil. The expected 99 holds when the callback is given 3.3 itself.
  const LevelOutcome won{.multiplier = 1.1f * 3};
  EXPECT_THAT(GameControllerBase::GetActiveCollectiblesOnLevelSuccess(won, {{"league_progress_amount", 3}}),
              ElementsAre(CollectibleData{CollectibleType::Trophy, 3, true},
                          CollectibleData{CollectibleType::StarCollection, 99, true}));
  // Without league_progress_amount there is no trophy, which leaves the stars: 30 * 1.5 = 45.
  EXPECT_THAT(GameControllerBase::GetActiveCollectiblesOnLevelSuccess({.multiplier = 1.5f}, {}),
              ElementsAre(CollectibleData{CollectibleType::StarCollection, 45, true}));
}

TEST_F(LevelsTest, GivingUpEndsTheStreak) {
  LevelSuccessStreakCounter::Init();
  const Action kWaysToGiveUp[] = {[] { GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferRejected); },
                                  [] { GameEventHubHelper::TriggerEvent(GameEventType::Quit); },
                                  [] { InGameAppKillChecker::OnGameOpenAfterInGameKill().Raise(GameType::Normal); }};
  for (const Action& giveUp : kWaysToGiveUp) {
    Play();
    Win();
    // A streak of 1 instead of 2 in the second and third rounds shows that the way of giving up
    // before it cleared the count. The check after the loop covers the last way.
    EXPECT_EQ(LevelSuccessStreakCounter::GetStreak(), 1);
    giveUp();
  }
  EXPECT_EQ(LevelSuccessStreakCounter::GetStreak(), 0);
}

}  // namespace
}  // namespace lark
