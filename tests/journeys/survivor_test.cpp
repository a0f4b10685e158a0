// The survivor event as a player meets it on the shipped levels: offered by the play button at its level, a run over
// both boards against the clock, and the prize of a won run on the way back to the menu.
#include <gmock/gmock.h>

#include <set>

#include "engine/core/assets.h"
#include "engine/render/camera.h"
#include "features/survivor/survivor_event_helper.h"
#include "features/survivor/survivor_transition.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/game_controller_data.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/stage/initer.h"
#include "gameplay/survivor/survivor_game_manager.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
#include "platform/preferences.h"
#include "support/journey_test.h"

namespace lark {
namespace {

using features::SurvivorEventHelper;
using features::SurvivorEventStatus;
using gameplay::SurvivorEventGamePlayController;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

constexpr int kSurvivorLevel = 36;

int Coins(bool shown = false) { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, shown); }

class SurvivorJourneyTest : public test::JourneyTest {
 protected:
  void LaunchAtTheEvent(const std::map<std::string, std::string>& config = {}, int level = kSurvivorLevel) {
    for (const char* key :
         {"StarCollectionEnabled", "SagaChestEnabled", "Energy_IsEnabled", "LifeEnabled",
          "SpecialOfferAutoPopUpEnabled", "LimitedTimeOfferEnabled", "FreeChestEnabled", "DailyRewardEnabled",
          "SubscriptionEnabled", "HyperchargeEnabled", "HyperstrikeEnabled", "WinStreakEventDayEnabled",
          "WinStreakEventNightEnabled", "LevelRaceEnabled", "MultiplierPlatform_IsEnabled"}) {
      SetConfig(key, "false");
    }
    for (const auto& [key, value] : config) SetConfig(key, value);
    SetConfig("FirstInterLevel", "1000");
    SetConfig("TournamentOpenLevel", "1000");
    SetPref("MainLevelIndex", level);
    SetPref("KivoVersion", 309);
    SetPref("FortuneWheelIntroScreenShown", 1);
    SetPref("IsRated", 1);
    SkipConsent();
    Launch();
    Settle();
  }

  // From the play button's offer into the first board.
  void StartRun() {
    TapWhenReady("Menu/Play");
    TapWhenReady("SurvivorEventPlayButtonIntroScreen/Play");
    TapWhenReady("SurvivorEventProgressScreen/Continue");
    WaitUntil([this] { return State().level && Controller().CanMove(); }, "the first board takes taps");
  }

  static SurvivorEventGamePlayController& Controller() { return *SurvivorEventGamePlayController::Instance(); }

  // The shipped run's first board, up to its open road, where the post truck waits.
  void ClearFirstBoard() {
    Clear({{1, 6}, {1, 3}, {3, 2}, {3, 6}, {4, 4}});
    WaitUntil([] { return Controller().CanMove(); }, "the barrier opens");
    Wait(1);
  }

  // Once the truck has set off from the first board.
  void ClearSecondBoard() {
    Settle();  // the truck parks on the second board
    Clear({{4, 6}, {1, 5}, {1, 2}, {3, 5}, {3, 3}});
    Wait(1);
  }

  // Both boards, up to the tap that sends the truck on its last drive.
  void ClearBothBoards() {
    ClearFirstBoard();
    TapCell({1, 1});
    WaitUntil([] { return Controller().activeStage == 2; }, "the truck sets off");
    ClearSecondBoard();
    TapCell({3, 1});
  }

  // And on to the level-won screens.
  void WinRun() {
    ClearBothBoards();
    Settle();
  }

  // Whether the level in play is an ordinary one, on its own board.
  bool PlaysAnOrdinaryLevel() const {
    return State().level && GameControllerData::GetActiveGameType() == GameType::Normal &&
           !gameplay::SurvivorGameManager::IsDirecting();
  }

  // The shipped order, with level 30, which has no run's boards, made a survivor level.
  void MakeLevel30ASurvivorLevel() {
    Json order = Assets::ReadJson("levels/MainLevels99/level_data.json");
    order["b"][29]["t"] = static_cast<int>(LevelType::SurvivorMode);
    SetContent("MainLevels99/level_data.json", order.dump());
  }

  // Each tap waits for the board to take taps, and for the drive to end.
  void Clear(std::initializer_list<glm::ivec2> cells) {
    for (const glm::ivec2& cell : cells) {
      WaitUntil([] { return Controller().CanMove(); }, "the board takes taps");
      const size_t before = State().level->vehicles.size();
      TapCell(cell);
      WaitUntil([&] { return State().level->vehicles.size() < before; }, "the vehicle leaves");
    }
  }
};

TEST_F(SurvivorJourneyTest, ARunOverBothBoardsEndsInTheEventsPrize) {
  LaunchAtTheEvent();
  StartRun();
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::InProgress);
  EXPECT_TRUE(Shows("02:00"));
  EXPECT_THAT(TakeSounds(), IsSupersetOf({"SurvivorCloudLoading", "SurvivorCloudLoadingDisappear", "SurvivorMusic"}));
  Snapshot("survivor_first_board");

  ClearFirstBoard();
  EXPECT_EQ(gameplay::SurvivorGameManager::Instance()->GetTruckRemoveDuration(), "0") << "the truck is not tapped yet";
  TapCell({1, 1});  // the post truck, on to the second board
  WaitUntil([] { return Controller().activeStage == 2; }, "the truck sets off");
  EXPECT_EQ(Controller().activeStage, 2);
  EXPECT_LT(Controller().TimeLeft(), 120);

  const int coins = Coins();
  ClearSecondBoard();
  TapCell({3, 1});
  Settle();  // The truck's last drive and the run's ending are no rest.
  ASSERT_FALSE(State().screens.empty()) << "the level is won";

  // Before the win, the truck backs up to the post office in view, opens its tailgate and unloads two parcels.
  const std::vector<std::string> finish = [&] {
    const std::set<std::string> heard{"TruckDoorOpen",         "SurvivorCargoDrop", "TruckBoxDrop",
                                      "SurvivorStage5Success", "SurvivorEventWin",  "LevelSuccess",
                                      "SurvivorStage10Success"};
    std::vector<std::string> kept;
    std::ranges::copy_if(TakeSounds(), std::back_inserter(kept),
                         [&](const std::string& name) { return heard.contains(name); });
    return kept;
  }();
  EXPECT_THAT(finish, ElementsAre("TruckDoorOpen", "SurvivorCargoDrop", "TruckBoxDrop", "SurvivorCargoDrop",
                                  "SurvivorStage5Success", "TruckBoxDrop", "SurvivorEventWin", "SurvivorStage10Success",
                                  "LevelSuccess"));
  const Vec3 truck = gameplay::GameManager::Get().GetActiveLevelHandler().Data().postTruck->GetNode().Position();
  EXPECT_LT(glm::distance(truck, gameplay::Initer::Get().GetHouse(0)->Position()), 15);
  const Vec3 seen = Camera::Main()->WorldToViewportPoint(truck);
  EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << seen.x << ", " << seen.y;
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::Ended);
  const std::vector<std::string> names = [&] {
    std::vector<std::string> all;
    for (const Json& event : TakeEvents()) all.push_back(event["name"]);
    return all;
  }();
  EXPECT_EQ(std::ranges::count(names, "stage_success"), 2);
  EXPECT_EQ(std::ranges::count(names, "survivor_mode_event"), 2);

  // The level's own win, then the prize on the map.
  TapWhenReady(State().screens.back() + "/Claim");
  WaitUntil([this] { return IsOpen("SurvivorEventProgressScreen"); }, "the map shows the prize");
  Snapshot("survivor_prize_map");
  TapWhenReady("RewardScreen/Claim");
  Settle();
  EXPECT_GE(Coins(true), coins + 10000);
  EXPECT_EQ(Coins(), Coins(true));

  // Until tomorrow the menu's button says that the event is done.
  if (IsOpen("RateUsScreen")) TapWhenReady("RateUsScreen/Close");
  Settle();
  Tap("Menu/SurvivorEvent");
  TapWhenReady("SurvivorEventCompletedScreen/Continue");
  EXPECT_TRUE(State().screens.empty());
}

TEST_F(SurvivorJourneyTest, TheClockRunsOutIntoTheOfferAndPayingForItBringsTime) {
  LaunchAtTheEvent({{"SurvivorEventLevelDuration", "12"}});
  StartRun();
  TapCell({1, 6});
  WaitUntil([] { return Controller().IsPressureShowing(); }, "the clock runs short", 20);
  WaitUntil([this] { return IsOpen("SurvivorEndGameOfferScreen"); }, "time runs out", 20);
  Snapshot("survivor_time_out");
  Tap("SurvivorEndGameOfferScreen/Coins");
  Settle();
  // Just under 30 s, and the warnings start again.
  EXPECT_GT(Controller().TimeLeft(), 28);
  EXPECT_LT(Controller().TimeLeft(), 30);
  EXPECT_TRUE(Controller().IsPressureShowing());

  // The settings hold the clock.
  Tap("Hud/Settings");
  Settle();
  EXPECT_TRUE(std::ranges::count(Controller().TimeBlockers(), "screen") > 0);
}

// The first fail of a level wins: the car sent off with the last move leaves while the offer of the time is open, and
// the moves, spent with vehicles left, do not replace that offer. Once it is paid for, their offer follows.
TEST_F(SurvivorJourneyTest, AFailAfterTheClockRanOutLeavesItsOfferInPlace) {
  LaunchAtTheEvent({{"SurvivorEventLevelDuration", "3"},
                    {"SurvivorLevelsJson", R"({"Levels":[{"LevelFolder":1,"Level":0,"MoveCount":2}]})"}});
  StartRun();
  Clear({{1, 6}});  // the clock starts
  WaitUntil([] { return Controller().TimeLeft() < 0.3f; }, "the clock runs short");
  const size_t vehicles = State().level->vehicles.size();
  TapCell({1, 3});  // the last move
  WaitUntil([this] { return IsOpen("SurvivorEndGameOfferScreen"); }, "time runs out");
  ASSERT_TRUE(Shows("Out of Time!"));
  Settle();
  ASSERT_EQ(State().level->vehicles.size(), vehicles - 1) << "the car has left";
  EXPECT_TRUE(Shows("Out of Time!"));
  Snapshot("survivor_time_out_after_crash");
  Tap("SurvivorEndGameOfferScreen/Coins");
  Settle();
  EXPECT_GT(Controller().TimeLeft(), 25);
  EXPECT_TRUE(Shows("Out of Moves!"));
  InventoryHelper::AddInventoryItem(InventoryItemType::Currency1, 2000, "test");
  Tap("SurvivorEndGameOfferScreen/Coins");
  Settle();
  EXPECT_FALSE(IsOpen("SurvivorEndGameOfferScreen"));
  EXPECT_EQ(State().level->movesLeft, 5);
  Clear({{3, 2}});
}

// And a fail that comes first keeps the clock from opening a second offer over its own.
TEST_F(SurvivorJourneyTest, TheClockStopsAtAFailBeforeItsOfferOpens) {
  LaunchAtTheEvent({{"SurvivorEventLevelDuration", "3"}});
  StartRun();
  TapCell({1, 6});
  WaitUntil([] { return Controller().TimeLeft() < 2; }, "the clock runs");
  gameplay::GameManager::Get().LevelFail(true, false, 2);  // a pedestrian hit, whose offer waits
  Wait(3);
  EXPECT_GT(Controller().TimeLeft(), 1);
  EXPECT_TRUE(IsOpen("SurvivorEndGameOfferScreen"));
  EXPECT_FALSE(Shows("Out of Time!"));
}

TEST_F(SurvivorJourneyTest, AStageTakesItsBudgetFromTheConfigurationAndARetryIsANewRun) {
  LaunchAtTheEvent({{"SurvivorLevelsJson", R"({"Levels":[{"LevelFolder":1,"Level":0,"MoveCount":1}]})"}});
  StartRun();
  EXPECT_EQ(State().level->movesLeft, 1);
  TapCell({1, 3});  // blocked: a crash spends the only move
  WaitUntil([this] { return IsOpen("SurvivorEndGameOfferScreen"); }, "the offer");
  while (!CanTap("SurvivorEndGameOfferScreen/Retry")) TapWhenReady("SurvivorEndGameOfferScreen/Close");
  Tap("SurvivorEndGameOfferScreen/Retry");
  WaitUntil([this] { return State().level && Controller().CanMove(); }, "the run again");
  EXPECT_EQ(SurvivorEventHelper::GetIndex(), 2);
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::InProgress);
}

TEST_F(SurvivorJourneyTest, SkippingTheOfferPlaysTheLevelAsUsualAndItIsNotOfferedAgainThere) {
  LaunchAtTheEvent();
  TapWhenReady("Menu/Play");
  TapWhenReady("SurvivorEventPlayButtonIntroScreen/Close");
  WaitUntil([this] { return State().level.has_value(); }, "the level");
  EXPECT_EQ(SurvivorEventGamePlayController::Instance()->activeStage, 1);
  EXPECT_GT(State().level->vehicles.size(), 6U);  // the level's own board
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::NotStarted);
  EXPECT_TRUE(SurvivorEventHelper::PlayButtonCheck());

  // Back on the menu with the level still to win, it stays an ordinary level: no run starts without the event's.
  Quit();
  Launch();
  Settle();
  TapWhenReady("Menu/Play");
  Settle();
  EXPECT_TRUE(PlaysAnOrdinaryLevel());
  EXPECT_EQ(SurvivorEventHelper::GetIndex(), 0);
}

// The prize is the day's: once a run is won the event is over until tomorrow, and a survivor level that comes up the
// same day is played as an ordinary level.
TEST_F(SurvivorJourneyTest, AWonRunPaysOnceADay) {
  LaunchAtTheEvent();
  StartRun();
  WinRun();
  TapWhenReady(State().screens.back() + "/Claim");
  TapWhenReady("RewardScreen/Claim");
  Settle();
  const int coins = Coins();
  Quit();
  SetPref("MainLevelIndex", kSurvivorLevel + 12);
  Launch();
  Settle();
  ASSERT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::Ended);
  TapWhenReady("Menu/Play");
  Settle();
  EXPECT_TRUE(PlaysAnOrdinaryLevel());
  EXPECT_EQ(SurvivorEventHelper::GetIndex(), 1);
  EXPECT_EQ(Coins(), coins);
}

// The prize is paid as the truck reaches the post office, seconds before the level is won. A kill in between leaves the
// level to play again, but not the run, which has paid.
TEST_F(SurvivorJourneyTest, AKillBetweenThePrizeAndTheWinDoesNotPayItAgain) {
  LaunchAtTheEvent();
  const int coins = Coins();
  StartRun();
  ClearBothBoards();
  WaitUntil([] { return SurvivorEventHelper::IsEventCompleted(); }, "the prize");
  Kill();
  Launch();
  Settle();
  ASSERT_EQ(Coins(), coins + 10000);
  TapWhenReady("Menu/Play");
  Settle();
  EXPECT_TRUE(PlaysAnOrdinaryLevel());
  EXPECT_EQ(State().level->index, kSurvivorLevel);
}

// Where no run may be played, a survivor level is an ordinary one: with the event switched off, and without the run's
// boards in the content, whether or not the event would offer a run there.
TEST_F(SurvivorJourneyTest, WhereNoRunMayBePlayedASurvivorLevelIsAnOrdinaryLevel) {
  struct Case {
    const char* what;
    const char* enabled;
    const char* openLevel;
    int level;
  };
  for (const Case& c : {Case{"switched off", "false", "36", kSurvivorLevel},
                        {"no boards, at the open level", "true", "30", 30},
                        {"no boards, between offers", "true", "24", 30}}) {
    SCOPED_TRACE(c.what);
    if (IsRunning()) Quit();
    MakeLevel30ASurvivorLevel();
    LaunchAtTheEvent({{"SurvivorEventEnabled", c.enabled}, {"SurvivorEventOpenLevel", c.openLevel}}, c.level);
    TapWhenReady("Menu/Play");
    Settle();
    EXPECT_FALSE(IsOpen("SurvivorEventPlayButtonIntroScreen"));
    EXPECT_TRUE(PlaysAnOrdinaryLevel());
    EXPECT_EQ(State().level->index, c.level);
  }
}

// The menu's button starts a run only where the play button would: on a survivor level.
TEST_F(SurvivorJourneyTest, TheMenusButtonStartsNoRunOnAnOrdinaryLevel) {
  LaunchAtTheEvent({}, kSurvivorLevel + 1);
  TapWhenReady("Menu/SurvivorEvent");
  ASSERT_TRUE(IsOpen("SurvivorEventIntroScreen"));
  Settle();
  Snapshot("survivor_intro_elsewhere");
  EXPECT_FALSE(CanTap("SurvivorEventIntroScreen/Play"));
  EXPECT_TRUE(Shows("Runs start on survivor levels. Play on to the next one!"));
  Tap("SurvivorEventIntroScreen/Continue");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(SurvivorEventHelper::GetIndex(), 0);
}

// The prize is the event's: a run that the debug panel loads, which the event never started, is won as the level alone.
TEST_F(SurvivorJourneyTest, ARunThatTheEventDidNotStartWinsNoPrize) {
  LaunchAtTheEvent();
  const int coins = Coins();
  const int boosters = InventoryHelper::GetInventoryItem(InventoryItemType::Booster1);
  DebugOptions::Find("Test", "LoadLevel").run();
  WaitUntil([this] { return State().level && Controller().CanMove(); }, "the run's first board");
  WinRun();
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::NotStarted);
  EXPECT_FALSE(SurvivorEventHelper::ShouldGiveLastRewards());
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), boosters);
  EXPECT_LT(Coins(), coins + 10000);
}

// A run that the event started before midnight UTC and that is won after it: the new day starts the event over, but
// the run in play keeps its prize, paid once.
TEST_F(SurvivorJourneyTest, ARunThatCrossesMidnightKeepsItsPrize) {
  LaunchAtTheEvent();
  const int coins = Coins();
  const int boosters = InventoryHelper::GetInventoryItem(InventoryItemType::Booster1);
  StartRun();
  ClearFirstBoard();
  const int64_t now = DateTimeUtils::GetSecondsSinceEpochUTC();
  Service("clock", {{"advance_seconds", (now / 86400 + 1) * 86400 - now + 5}});
  Step();
  ASSERT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::NotStarted) << "the day check has run";
  TapCell({1, 1});
  WaitUntil([] { return Controller().activeStage == 2; }, "the truck sets off");
  ClearSecondBoard();
  TapCell({3, 1});
  Settle();
  TapWhenReady(State().screens.back() + "/Claim");
  WaitUntil([this] { return IsOpen("SurvivorEventProgressScreen"); }, "the map shows the prize");
  TapWhenReady("RewardScreen/Claim");
  Settle();
  EXPECT_GE(Coins(), coins + 10000);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1), boosters + 2);

  // Once: neither the menu of the next launch nor today's event pays that run again.
  const int paid = Coins();
  Quit();
  Launch();
  Settle();
  EXPECT_EQ(Coins(), paid);
  EXPECT_FALSE(IsOpen("SurvivorEventProgressScreen"));
}

// The notice of unsaved progress leaves the run's moves and clock in view, on the tallest phone, a common one and a
// tablet.
TEST_F(SurvivorJourneyTest, TheUnsavedNoticeLeavesTheRunsCountersInView) {
  LaunchAtTheEvent();
  StartRun();
  Service("preferences", {{"disk_full", true}});
  platform::Prefs().SetInt("won", 1);
  Wait(1);
  ASSERT_TRUE(Shows("Progress is not being saved"));
  for (const Vec2& size : {Vec2{540, 1170}, Vec2{540, 1260}, Vec2{768, 1024}}) {
    Resize(size);
    Wait(0.1f);
    Snapshot(fmt::format("survivor_unsaved_notice_{}x{}", size.x, size.y));
    EXPECT_THAT(TextsUnderTheUnsavedNotice(), ::testing::IsEmpty()) << size.x << "x" << size.y;
  }
  EXPECT_THAT(TakeErrors(), ::testing::Contains(::testing::HasSubstr("disk is full")));
}

TEST_F(SurvivorJourneyTest, TheMenusButtonDuringARunShowsTheRunsMapAndLeadsBackIntoTheRun) {
  LaunchAtTheEvent();
  features::SurvivorEventLifeTimeManager::StartEvent();  // a run that is on while the menu shows
  const int run = SurvivorEventHelper::GetIndex();
  TapWhenReady("Menu/SurvivorEvent");
  EXPECT_TRUE(IsOpen("SurvivorEventProgressScreen"));
  TapWhenReady("SurvivorEventProgressScreen/Continue");
  WaitUntil([this] { return State().level && Controller().CanMove(); }, "the run's first board");
  EXPECT_EQ(SurvivorEventHelper::GetIndex(), run) << "the same run, not a new one";
  EXPECT_EQ(SurvivorEventHelper::GetEventStatus(), SurvivorEventStatus::InProgress);
  EXPECT_TRUE(Shows("02:00"));
}

// The energy's spend holds the menu's input until the play checks have run; the offer that they open takes taps.
TEST_F(SurvivorJourneyTest, WithEnergyOnThePlayButtonsOfferTakesTaps) {
  LaunchAtTheEvent({{"Energy_IsEnabled", "true"}, {"Energy_OpenLevel", "1"}});
  if (IsOpen("EnergyExistPopUpScreen")) Tap("EnergyExistPopUpScreen/Close");
  Settle();
  Tap("Menu/Play");
  WaitUntil([this] { return IsOpen("SurvivorEventPlayButtonIntroScreen"); }, "the offer");
  Wait(1);
  EXPECT_TRUE(CanTap("SurvivorEventPlayButtonIntroScreen/Play"));
}

// The map of a lost run empties its road down to the start, and then leads home.
TEST_F(SurvivorJourneyTest, TheMapOfALostRunEmptiesItsRoad) {
  LaunchAtTheEvent();
  int loads = 0;
  SceneHandler::OnSceneLoad().Subscribe(Owner::App(), [&loads](SceneType) { ++loads; });
  ScreenManager::ShowScreen(
      ScreenType::SurvivorEventProgressScreen,
      features::SurvivorEventProgressScreenParameters(features::SurvivorEventProgressScreenOpenType::Lose));
  WaitUntil([&] { return loads == 1; }, "the way home");
  EXPECT_EQ(State().scene, "Menu");
}

// Home tapped twice on the way out: one cover and one load, and the menu takes taps after it.
TEST_F(SurvivorJourneyTest, ASecondLoadOnTheWayOutIsIgnored) {
  LaunchAtTheEvent();
  StartRun();
  TakeSounds();
  int loads = 0;
  SceneHandler::OnSceneLoad().Subscribe(Owner::App(), [&loads](SceneType) { ++loads; });
  features::SurvivorTransitionManager::Load(SceneType::Menu);
  Wait(0.3f);
  features::SurvivorTransitionManager::Load(SceneType::Menu);
  Settle();
  EXPECT_EQ(State().scene, "Menu");
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(std::ranges::count(TakeSounds(), "SurvivorCloudLoading"), 1);
  EXPECT_TRUE(CanTap("Menu/Play"));
}

// A run that finds its boards missing all the same, as the debug panel may load one, goes back to the menu; the play
// button then plays the level as usual.
TEST_F(SurvivorJourneyTest, ARunWhoseBoardsAreMissingGoesBackToTheMenu) {
  MakeLevel30ASurvivorLevel();
  LaunchAtTheEvent({{"SurvivorEventOpenLevel", "24"}}, 30);
  DebugOptions::Find("Test", "LoadLevel").run();
  WaitUntil([this] { return State().scene == "Game"; }, "the run loads");
  Settle();
  EXPECT_EQ(State().scene, "Menu");
  Snapshot("survivor_missing_stage_menu");
  EXPECT_THAT(TakeErrors(), ::testing::Contains(::testing::HasSubstr("level30-1.txt")));
  TapWhenReady("Menu/Play");
  Settle();
  EXPECT_TRUE(PlaysAnOrdinaryLevel());
}

// The stage comes from the run's controller, and only a living one tags: as a scene loads, the old one is gone before
// the next one comes.
TEST_F(SurvivorJourneyTest, OnlyALivingRunTagsItsEventsWithTheStage) {
  LaunchAtTheEvent();
  StartRun();
  AnalyticsManager::SendEvent("probe");
  Controller().GetNode().Destroy();
  Step();
  ASSERT_EQ(SurvivorEventGamePlayController::Instance(), nullptr);
  AnalyticsManager::SendEvent("probe");
  const std::vector<Json> probes = TakeEventsNamed("probe");
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0].value("survivor_mode_stage", ""), "1,1");
  EXPECT_FALSE(probes[1].contains("survivor_mode_stage")) << probes[1].dump();
}

}  // namespace
}  // namespace lark
