// The survivor event as a player meets it on the shipped levels: offered by the play button at its level, a run over
// both boards against the clock, and the prize of a won run on the way back to the menu.
#include <gmock/gmock.h>

#include <set>

#include "engine/render/camera.h"
#include "features/survivor/survivor_event_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "gameplay/board/level_handler.h"
#include "gameplay/elements/post_truck.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/scene/initer.h"
#include "gameplay/survivor/survivor_game_play_controller.h"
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
  void LaunchAtTheEvent(const std::map<std::string, std::string>& config = {}) {
    for (const auto& [key, value] : config) SetConfig(key, value);
    for (const char* key :
         {"StarCollectionEnabled", "SagaChestEnabled", "Energy_IsEnabled", "LifeEnabled",
          "SpecialOfferAutoPopUpEnabled", "LimitedTimeOfferEnabled", "FreeChestEnabled", "DailyRewardEnabled",
          "SubscriptionEnabled", "HyperchargeEnabled", "HyperstrikeEnabled", "WinStreakEventDayEnabled",
          "WinStreakEventNightEnabled", "LevelRaceEnabled", "MultiplierPlatform_IsEnabled"}) {
      SetConfig(key, "false");
    }
    SetConfig("FirstInterLevel", "1000");
    SetConfig("TournamentOpenLevel", "1000");
    SetPref("MainLevelIndex", kSurvivorLevel);
    SetPref("KivoVersion", 309);
    SetPref("FortuneWheelIntroScreenShown", 1);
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

  Clear({{1, 6}, {1, 3}, {3, 2}, {3, 6}, {4, 4}});
  WaitUntil([] { return Controller().CanMove(); }, "the barrier opens");
  Wait(1);
  TapCell({1, 1});  // the post truck, on to the second board
  WaitUntil([] { return Controller().activeStage == 2; }, "the truck sets off");
  EXPECT_EQ(Controller().activeStage, 2);
  EXPECT_LT(Controller().TimeLeft(), 120);

  const int coins = Coins();
  Settle();  // the truck parks on the second board
  Clear({{4, 6}, {1, 5}, {1, 2}, {3, 5}, {3, 3}});
  Wait(1);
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

}  // namespace
}  // namespace lark
