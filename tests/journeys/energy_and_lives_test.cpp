/*
 * Plays through the two gates in front of a level, energy and lives, from the menu and from a lost
 * level. The fixture opens both, and each test sets its own counts before it presses Play or a
 * counter. Most then follow a refill by coins, ad or purchase and check both the inventory and the
 * texts on the screen. The others cover the countdown on a sleeping menu, the energy introduction,
 * where coins are drawn, and purchases approved late.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "features/energy/energy_manager.h"
#include "features/lives/life_adapters.h"
#include "features/lives/life_system_helper.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/rewards/reward_target.h"
#include "framework/screens/screen_manager.h"
#include "kit/indicators.h"
#include "kit/theme.h"
#include "platform/desktop/desktop_clock.h"
#include "support/journey_test.h"

namespace lark::features {
namespace {

using Item = InventoryItemType;

// The menu of a player with both gates open and nothing else to be told.
class GatesJourney : public test::JourneyTest {
 protected:
  GatesJourney() {
    SkipConsent();
    // Level 6 meets both open levels set below, 5 for lives and 6 for energy.
    SetPref("MainLevelIndex", 6);
    // Marks the player as one who already knows energy. Without it the introduction would cover
    // the menu, as a later test shows.
    SetPref("EnergyFirstSessionLevel", 1);
    SetConfig("LifeOpenLevel", "5");
    SetConfig("Energy_OpenLevel", "6");
    SetConfig("Energy_BarCapacity", "30");
    SetConfig("Energy_RefillIntervalMinutes", "2");
  }

  void OpenMenu() {
    Launch();
    Settle();
    ASSERT_EQ(State().scene, "Menu");
  }
  // The fixed wait lets the effects of a press play out before the game is asked to settle.
  void Press(std::string_view button) {
    TapWhenReady(button);
    Wait(1.5f);
    Settle();
  }
  static void Set(Item item, int count) { InventoryHelper::SetInventoryItem(item, count); }
  static Bounds BoundsOf(RewardTargetType type) {
    const RewardTarget* target = RewardTargetHelper::TryGetTarget(type).target;
    return target ? target->GetNode().Get<RectTransform>().WorldBounds() : Bounds{};
  }
  // The coins that the top screen shows, and the rectangle that they are placed in.
  static std::pair<Bounds, Bounds> ScreenCoins() {
    // The last open screen is the top one, so a screen has to be open when this is called.
    const BaseScreen& screen = *ScreenManager::FindOpen(ScreenManager::OpenScreens().back());
    for (const kit::CounterView* counter : screen.GetNode().FindAllInChildren<kit::CounterView>()) {
      const Node& node = counter->GetNode();
      // A screen may hold several counters, so the node's name and its being active pick out the
      // coins. The second rectangle answered is that of its parent.
      if (node.name != "CoinCount" || !node.IsActiveInHierarchy()) continue;
      return {counter->GetRect().WorldBounds(), node.Parent()->Get<RectTransform>().WorldBounds()};
    }
    throw std::runtime_error("The top screen shows no coins");
  }
  static int Count(Item item) { return InventoryHelper::GetInventoryItem(item); }
};

TEST_F(GatesJourney, ALevelCostsEnergyAndAKillCostsTheLife) {
  OpenMenu();
  EXPECT_TRUE(Shows("30/30") && Shows("FULL"));
  Snapshot("gates_menu");
  Tap("Menu/Play");
  // A short wait, to take the picture while the spending is still being shown.
  Wait(0.3f);
  Snapshot("gates_spend");
  Wait(1.5f);
  Settle();
  EXPECT_EQ(State().scene, "Game");
  Kill();

  OpenMenu();
  // Killed in the level, the player is down one energy, 30 to 29, and one life, 5 to 4. With two
  // minutes to a refill, the countdown starts with 01.
  EXPECT_TRUE(Shows("29/30") && Shows("01:"));
  EXPECT_THAT(State().texts, testing::Contains("4"));

  // The effects of the last scene are gone, and this one makes its own.
  Press("Menu/Play");
  GameEventHubHelper::TriggerEvent(GameEventType::ReturnHome);
  Settle();
  Press("Menu/Play");
  EXPECT_EQ(State().scene, "Game");
  // Three starts in all, one before the kill and two after: 30 - 3 = 27. Going home gives no
  // energy back.
  EXPECT_EQ(Count(Item::Energy), 27);
}

TEST_F(GatesJourney, AnEmptyBarIsRefilledForCoinsOrAnAd) {
  SetConfig("Energy_RWRefillIntervalMinutes", "5");
  OpenMenu();
  EnergyManager::SetCurrentEnergy(0);
  // Exactly the price of one refill, which leaves 0 coins and brings 20 energy.
  Set(Item::Currency1, 600);
  Press("Menu/Play");
  EXPECT_TRUE(Shows("Out of Energy!") && Shows("5/5"));
  EXPECT_EQ(TakeEventsNamed("energy_bar_depleted").size(), 1u);
  Snapshot("energy_out");

  Tap("OutOfEnergyScreen/Coins");
  Wait(0.45f);
  Snapshot("energy_gain");
  Settle();
  EXPECT_EQ(Count(Item::Currency1), 0);
  EXPECT_TRUE(Shows("20/30") && State().screens.empty());

  Press("Menu/Energy");
  Press("OutOfEnergyScreen/Ad");
  // The ad adds 10 to the 20 from the coins, which fills the bar.
  EXPECT_TRUE(Shows("30/30") && State().screens.empty());

  Press("Menu/Energy");
  // One of the five ads is used, and the five minutes to the next have begun, so the button cannot
  // be tapped.
  EXPECT_TRUE(Shows("4/5") && Shows("04:"));
  EXPECT_FALSE(CanTap("OutOfEnergyScreen/Ad"));
  Snapshot("energy_cooldown");
  // With no coins left this press leads to the shop. Once the coins are bought the refill goes
  // through by itself, and 30 + 20 = 50 passes the capacity of 30.
  Press("OutOfEnergyScreen/Coins");
  Press("ShopScreen/Coin2");
  Press("TestStore/Buy");
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("50/30") && State().screens.empty());
}

TEST_F(GatesJourney, WithoutTheCoinRefillEnergyComesInBundles) {
  SetConfig("Energy_IsCoinPurchaseScreenEnabled", "false");
  OpenMenu();
  EnergyManager::SetCurrentEnergy(0);
  Press("Menu/Play");
  Snapshot("energy_bundles");
  Press("OutOfEnergyPayerScreen/EnergyBundle1");
  Press("TestStore/Buy");
  EXPECT_TRUE(Shows("0/30") && !Shows("40/30")) << "the gain waits for the last screen to close";
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("40/30") && State().screens.empty());

  Press("Menu/Energy");
  Snapshot("energy_shop");
  Press("ShopScreen/EnergyBundle1");
  Press("TestStore/Buy");
  Press("PurchaseSuccess/Continue");
  // The second bundle adds its 40 to the 40 already there; a purchase is not cut off at the
  // capacity.
  EXPECT_TRUE(Shows("80/30") && State().screens.empty());
}

// The bar's countdown lets the menu at rest sleep, and ticks and refills in the same frames, with the same values, as
// when every frame is stepped; once the bar is full it ticks no more.
TEST_F(GatesJourney, TheCountdownKeepsTimeWhileTheMenuSleeps) {
  // Frames are counted from the start of the recording, so that two runs in one process can be
  // compared tick by tick.
  struct Tick {
    std::int64_t frame, secondsLeft;
    int energy;
    bool operator==(const Tick&) const = default;
  };
  const auto play = [&](bool sleeps) {
    // Both runs start from the same moment, or their countdowns would not match.
    Device().Get<platform::DesktopClock>().Set(DateTime::FromDate(2026, 6, 1, 9, 30));
    OpenMenu();
    // Two points are missing at two minutes each, so the bar is full after about 240 of the 300
    // seconds. That gives the bound of more than 200 ticks below, at one a second.
    EnergyManager::SetCurrentEnergy(28);
    Settle();
    std::vector<Tick> ticks;
    const std::int64_t start = Time::Frame();
    EnergyManager::OnTimerTick().Subscribe(Owner::App(), [&](TimeSpan left) {
      ticks.push_back({Time::Frame() - start, left.WholeSeconds(), Count(Item::Energy)});
    });
    int stepped = 0;
    if (sleeps) {
      // Sleep answers how many frames it really stepped, where Wait steps through them all.
      stepped = Sleep(300);
    } else {
      Wait(300);
    }
    EXPECT_EQ(Count(Item::Energy), 30);
    // The subscriber writes to the local ticks by reference, and Quit ends the run before that
    // vector goes.
    Quit();
    return std::pair(ticks, stepped);
  };
  const auto [stepped, none] = play(false);
  const auto [slept, some] = play(true);
  EXPECT_EQ(slept, stepped);
  ASSERT_GT(stepped.size(), 200u);
  EXPECT_EQ(stepped.back().energy, 29) << "no tick once full";
  EXPECT_LT(some, 9000) << "of 18,000 frames; the button's pulse and the clouds ask for the most";
}

TEST_F(GatesJourney, OnlyAPlayerFromBeforeEnergyIsIntroducedToItAndOnce) {
  // A null clears the preference, which makes this a player whose save knows nothing of energy.
  SetPref("EnergyFirstSessionLevel", nullptr);
  OpenMenu();
  Snapshot("energy_intro");
  Press("EnergyExistPopUpScreen/Claim");
  EXPECT_TRUE(CanTap("Menu/Play"));
  Quit();
  OpenMenu();
  EXPECT_TRUE(CanTap("Menu/Play"));
}

TEST_F(GatesJourney, OutOfLivesARefillStartsTheLevelThatWasPaidFor) {
  OpenMenu();
  Set(Item::Life, 0);
  Set(Item::Currency1, 500);
  Press("Menu/Play");
  EXPECT_TRUE(Shows("Out of Lives!") && Shows("+5"));
  Snapshot("lives_out");
  Press("LifeScreen/Coins");
  EXPECT_EQ(State().scene, "Game");
  // Still 5 lives with the level open: a life is not taken at the start, while energy is, 30 to
  // 29.
  EXPECT_EQ(LifeSystemHelper::GetLifeAmount(), 5);
  EXPECT_EQ(Count(Item::Currency1), 0);
  EXPECT_EQ(Count(Item::Energy), 29);
}

TEST_F(GatesJourney, APendingPurchaseApprovedAfterItsScreenWasClosedSpendsAndStartsNothing) {
  // Each errand opens a gate, buys something while the payment is deferred, and closes its screens
  // again. The button at index 1 names the errand in a failure; the one at index 2 tells a coin
  // purchase from unlimited lives.
  const std::vector<std::string> errands[] = {
      {"Menu/Energy", "OutOfEnergyScreen/Coins", "ShopScreen/Coin1", "PurchaseSuccess/Continue", "ShopScreen/Close",
       "OutOfEnergyScreen/Close"},
      {"Menu/Play", "LifeScreen/Coins", "ShopScreen/Coin1", "PurchaseSuccess/Continue", "ShopScreen/Close",
       "LifeScreen/Close"},
      {"Menu/Play", "LifeScreen/UnlimitedLife", "PurchaseSuccess/Continue", "LifeScreen/Close"}};
  OpenMenu();
  Service("billing", {{"outcome", "defer"}});
  for (const auto& buttons : errands) {
    SCOPED_TRACE(buttons.at(1));
    Set(Item::Currency1, 0);
    Set(Item::Life, 0);
    for (const std::string& button : buttons) Press(button);
    // Approval arrives with the errand's screens closed, so there is no longer a request waiting
    // for the coins or the lives.
    Service("billing", {{"approve_pending", true}});
    TapWhenReady("PurchaseSuccess/Continue");
    Settle();
    // The 3000 coins must be whole: had the abandoned refill gone through, part of them would be
    // spent.
    EXPECT_EQ(Count(Item::Currency1), buttons.at(2) == "ShopScreen/Coin1" ? 3000 : 0);
    ASSERT_EQ(State().scene, "Menu");
  }
}

TEST_F(GatesJourney, TheLastLifeLostInALevelIsMissedAtRetry) {
  OpenMenu();
  Set(Item::Life, 1);
  Press("Menu/Play");
  // The first Close brings the warning about the life and the second the retry page. The loss took
  // the last life, so Retry meets the lives gate before a level starts.
  const auto loseAndRetry = [&] {
    DebugOptions::Find("Test", "LevelFail").run();
    Wait(4);
    Press("EndGameOfferScreen/Close");
    EXPECT_TRUE(Shows("You will lose a life!"));
    Snapshot("lives_warning");
    Press("EndGameOfferScreen/Close");
    Snapshot("energy_retry");
    Press("EndGameOfferScreen/Retry");
    ASSERT_TRUE(Shows("Out of Lives!"));
  };
  loseAndRetry();
  Press("LifeScreen/Ad");
  EXPECT_TRUE(State().scene == "Game" && State().screens.empty());
  // The first start and the retry cost one energy each: 30 - 2 = 28.
  EXPECT_EQ(Count(Item::Energy), 28);

  loseAndRetry();
  Press("LifeScreen/Close");
  EXPECT_EQ(State().scene, "Menu");
}

// Over the menu, a screen that sells for coins shows them on the menu's coin bar, and hides neither lives nor energy;
// over a level, whose HUD has no coin bar, it shows them in its corner.
TEST_F(GatesJourney, ASellingScreenShowsItsCoinsOnTheMenusCoinBar) {
  OpenMenu();
  for (const std::string_view button : {"Menu/Lives", "Menu/Energy"}) {
    SCOPED_TRACE(button);
    Press(button);
    // Measured with the selling screen already open, so both rectangles belong to the same moment.
    // The tests allow one unit of difference.
    const Bounds bar = BoundsOf(RewardTargetType::CoinBar);
    const Bounds coins = ScreenCoins().first;
    EXPECT_NEAR(coins.min.x, bar.min.x, 1);
    EXPECT_LE(coins.max.x, bar.max.x + 1);
    EXPECT_NEAR(coins.Center().y, bar.Center().y, 1);
    EXPECT_TRUE(coins.Intersection(BoundsOf(RewardTargetType::LifeBar)).IsEmpty());
    EXPECT_TRUE(coins.Intersection(BoundsOf(RewardTargetType::EnergyBar)).IsEmpty());
    EXPECT_TRUE(coins.Intersection(BoundsOf(RewardTargetType::TicketBar)).IsEmpty());
    // Cuts off "Menu/", so the pictures are named coins_over_Lives and coins_over_Energy.
    Snapshot(fmt::format("coins_over_{}", button.substr(5)));
    Tap(fmt::format("{}/Close", State().screens.back()));
    Settle();
  }

  Set(Item::Life, 1);
  Press("Menu/Play");
  DebugOptions::Find("Test", "LevelFail").run();
  Wait(4);
  for (const char* button : {"EndGameOfferScreen/Close", "EndGameOfferScreen/Close", "EndGameOfferScreen/Retry"}) {
    Press(button);
  }
  ASSERT_TRUE(Shows("Out of Lives!"));
  const auto [coins, screen] = ScreenCoins();
  // The coins sit kMargin from the left edge and 100 below the top, with y growing upwards.
  EXPECT_NEAR(coins.min.x - screen.min.x, kit::kMargin, 1);
  EXPECT_NEAR(screen.max.y - coins.max.y, 100, 1);
  Snapshot("coins_in_the_corner");
}

TEST_F(GatesJourney, AGoldenPassIsOfferedUntilItsTicketRaisesTheMaximum) {
  OpenMenu();
  bool hasTicket = false;
  GoldenPassAdapter& pass = GoldenPassAdapter::Get();
  pass.isEventOpen = [] { return true; };
  // The adapter holds hasTicket by reference, so the test can hand over the ticket later by
  // changing the variable. The Quit at the end comes while the variable still exists.
  pass.hasGoldenPassTicket = [&] { return hasTicket; };
  Set(Item::Life, 2);
  Press("Menu/Lives");
  EXPECT_TRUE(Shows("Golden Pass"));
  Snapshot("lives_golden_pass");

  hasTicket = true;
  pass.onTicketPurchase.Raise();
  Wait(1.5f);
  // The ticket raises the maximum to 8 and fills the lives up from 2, on the screen that is
  // already open.
  EXPECT_EQ(Count(Item::Life), 8);
  EXPECT_TRUE(Shows("Full Lives!") && !Shows("Golden Pass"));
  Snapshot("lives_eight");
  Quit();
}

TEST_F(GatesJourney, FromTheCounterTheLifeScreenSellsAndStays) {
  OpenMenu();
  Set(Item::Life, 2);
  Press("Menu/Lives");
  Press("LifeScreen/Ad");
  // The ad gives one life, 2 to 3, and the screen stays open, since no level was waiting to start.
  EXPECT_EQ(Count(Item::Life), 3);
  Snapshot("lives_more");
  Press("LifeScreen/Coins");
  EXPECT_TRUE(Shows("Full Lives!"));
  EXPECT_FALSE(CanTap("LifeScreen/Coins"));
  Snapshot("lives_full");

  // Unlimited time can still be bought with full lives, while the coin refill is closed.
  Press("LifeScreen/UnlimitedLife");
  Press("TestStore/Buy");
  Press("PurchaseSuccess/Continue");
  EXPECT_TRUE(Shows("+24 HOURS"));
  Snapshot("lives_unlimited");
  Press("LifeScreen/Close");
  // An ordinary change of the count, made to see that the counter does not fall back from the
  // remaining time to a number.
  Set(Item::Life, 5);
  EXPECT_TRUE(Shows("23h 59m")) << "the counter keeps to the unlimited time";
  Snapshot("lives_unlimited_menu");
}

}  // namespace
}  // namespace lark::features
