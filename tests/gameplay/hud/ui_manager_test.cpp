#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/rules/game_manager.h"
#include "support/level_test.h"

namespace lark::gameplay {
namespace {

class HudTest : public test::LevelTest {
 protected:
  // Starts the level and plays on until the HUD offers the side skip, with a skip ticket in hand.
  void StartLevelUpToTheSkipWithATicket(std::string_view picture, int moves) {
    SetConfig("SideSkipStartAttempt", "1");
    StartLevel(picture, moves);
    frameSeconds = 0.25f;
    Wait(600);
    frameSeconds = kFrameSeconds;
    InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 1);
  }
};

TEST_F(HudTest, CountsMovesAndShowsABlastOnlyWhenItLands) {
  StartLevel("# VS> # VS> # VS> #", 2);
  EXPECT_TRUE(Shows("Level 8") && Shows("moves: 2"));
  TapCell({5, 0});
  EXPECT_TRUE(Shows("moves: 1"));

  GameManager& rules = GameManager::Get();
  rules.MissilesFired();
  EXPECT_TRUE(Shows("moves: 1"));
  rules.OnBlastLanded(2, false);
  Wait(0.2f);
  Snapshot("hud_blast");
  EXPECT_TRUE(Shows("moves: 0") && Shows("-2"));
}

TEST_F(HudTest, ShowsWhatARedLightCosts) {
  StartLevel("# VS> # VS> #", 5);
  GameManager::Get().OnRedLightPassed(*VehicleAt({3, 0}));
  Wait(0.2f);
  Snapshot("hud_red_light");
  EXPECT_TRUE(Shows("moves: 3") && Shows("-2"));
}

TEST_F(HudTest, HasNoCounterWithoutALimitAndOpensTheSettings) {
  StartLevel("# VS> #", 0);
  EXPECT_TRUE(Shows("Level 8"));
  EXPECT_FALSE(Shows("moves") || Shows("Tap a car"));
  Tap("Hud/Settings");
  EXPECT_TRUE(IsOpen("SettingsScreen"));
}

TEST_F(HudTest, OffersTheSideSkipAfterAWaitThatDependsOnTheLevel) {
  SetConfig("SideSkipStartAttempt", "1");
  StartLevel("# VS> #", 5);
  frameSeconds = 0.25f;
  Wait(590);
  EXPECT_FALSE(CanTap("Hud/Skip"));
  Wait(10);
  EXPECT_TRUE(CanTap("Hud/Skip"));

  LevelHelper::SetLevelIndex(11);
  SceneHandler::LoadScene(SceneType::Game, "Test");
  Settle();
  EXPECT_FALSE(CanTap("Hud/Skip"));
  Wait(30);
  Snapshot("hud_skip");
  Tap("Hud/Skip");
  WaitUntil([] { return LevelHelper::GetLevelIndex() == 12; }, "the skip", 20);
  EXPECT_FALSE(win);
}

// A ticket answers only after its tear; the car that leaves meanwhile must not win the level as played.
TEST_F(HudTest, ASideSkipPaidWithATicketStaysASkipWhileTheLastCarDrivesOff) {
  StartLevelUpToTheSkipWithATicket("# VS> # #", 5);
  const int coins = InventoryHelper::GetInventoryItem(InventoryItemType::Currency1);
  TakeEventsNamed("level_success");
  TapCell({1, 0});
  Tap("Hud/Skip");
  WaitUntil([this] { return State().scene == "Menu"; }, "the skip leads to the menu", 20);

  const std::vector<Json> successes = TakeEventsNamed("level_success");
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].at("complete_type"), "side_skip");
  EXPECT_FALSE(win);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::Currency1), coins);
  EXPECT_EQ(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket), 0);
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex + 1);
}

// One attempt has one outcome. A fail that comes while the skip's ticket tears is held and dropped with the skip; a
// level that is being lost already is not skipped, and keeps its ticket; a fail held by an ad that is closed early
// plays once the skip has fallen through.
TEST_F(HudTest, ASideSkipAndAFailNeverBothEndTheLevel) {
  SetConfig("SideSkipStartAttempt", "1");
  StartLevel("# VS> # VS> #", 1);
  const auto reachSkip = [this] {
    Restart();
    frameSeconds = 0.25f;
    Wait(600);
    frameSeconds = kFrameSeconds;
    ASSERT_TRUE(CanTap("Hud/Skip"));
    TakeEvents();
  };
  // The complete types of the attempt's ends, in order.
  const auto endings = [this] {
    std::vector<std::string> found;
    for (const Json& event : TakeEvents()) {
      const std::string name = event.at("name");
      if (name == "level_fail" || name == "level_success") found.push_back(event.at("parameters").at("complete_type"));
    }
    return found;
  };
  const auto ticketsAndCoins = [] {
    return std::pair(InventoryHelper::GetInventoryItem(InventoryItemType::SkipAdTicket),
                     InventoryHelper::GetInventoryItem(InventoryItemType::Currency1));
  };

  // The last move crashes, and the car is back while the ticket tears.
  reachSkip();
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 1);
  const int coins = ticketsAndCoins().second;
  TapCell({1, 0});
  Tap("Hud/Skip");
  WaitUntil([this] { return State().scene == "Menu"; }, "the skip leads to the menu", 20);
  EXPECT_EQ(endings(), std::vector<std::string>{"side_skip"});
  EXPECT_FALSE(offer);
  EXPECT_EQ(ticketsAndCoins(), std::pair(0, coins));

  // Lost a moment before the tap: the offer opens, and the skip neither spends its ticket nor ends the level.
  reachSkip();
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 1);
  GameManager::Get().LevelFail(false, false, 0.5f);
  Tap("Hud/Skip");
  Settle();
  EXPECT_TRUE(offer);
  EXPECT_EQ(endings(), std::vector<std::string>{"fail"});
  EXPECT_EQ(ticketsAndCoins(), std::pair(1, coins));
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex);

  // Paid with an ad that the player closes early: the fail that came meanwhile is the outcome.
  InventoryHelper::SetInventoryItem(InventoryItemType::SkipAdTicket, 0);
  reachSkip();
  Tap("Hud/Skip");
  WaitUntil([this] { return CanTap("TestAd/Close"); }, "the ad", 20);
  GameManager::Get().LevelFail();
  EXPECT_FALSE(offer);
  Tap("TestAd/Close");
  Settle();
  EXPECT_TRUE(offer);
  EXPECT_EQ(endings(), std::vector<std::string>{"fail"});
  EXPECT_EQ(LevelHelper::GetLevelIndex(), kLevelIndex);
}

// While the skip's ticket tears, the board takes no taps: a helicopter or a hint would be spent on a level that is
// skipped. The skip is the one outcome, and the boosters are all still there.
TEST_F(HudTest, TheBoardWaitsForTheSkipsAnswerAndSpendsNoBooster) {
  StartLevelUpToTheSkipWithATicket("# VS> # VS> #", 3);
  const auto boosters = [] {
    return std::pair(InventoryHelper::GetInventoryItem(InventoryItemType::Booster1),
                     InventoryHelper::GetInventoryItem(InventoryItemType::Booster2));
  };
  const auto before = boosters();
  TakeEventsNamed("level_success");
  Tap("Hud/Skip");
  Tap("Hud/Skip");
  Tap("Hud/Booster1");
  Wait(0.4f);
  TapCell({1, 0});
  EXPECT_EQ(State().level->vehicles.size(), 2u) << "no vehicle flew away";
  WaitUntil([this] { return State().scene == "Menu"; }, "the skip leads to the menu", 20);
  const std::vector<Json> successes = TakeEventsNamed("level_success");
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0].at("complete_type"), "side_skip");
  EXPECT_EQ(boosters(), before);
}

}  // namespace
}  // namespace lark::gameplay
