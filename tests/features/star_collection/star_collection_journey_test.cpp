/*
 * Plays the star event and the saga chest through the real menu and level screens, checking what
 * the player sees against the stored record and the coins. Start fixes the clock and the
 * configuration before launching, then a test wins a level or adds stars and waits for the screens
 * that follow. Those screens come in sequence: the stars fill the bar, the reward screen hands
 * over the prizes, and an event that is due introduces itself. Moving the device clock two days on
 * ends the running event, and what was stored under its id remains until the next one starts.
 */
#include "features/star_collection/screens/star_collection_bar.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/scenes/scene_handler.h"
#include "platform/desktop/desktop_clock.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using Stars = StarCollectionHelper;

const DateTime kTuesday = DateTime::FromDate(2026, 12, 29, 10);

class StarCollectionJourneyTest : public test::WinTest {
 protected:
  void Start(int level, const Config& more = {}) {
    // The clock is set before the launch, so the menu opens inside the first event of the week and
    // its intro does not depend on the real date.
    Device().Get<platform::DesktopClock>().Set(kTuesday);
    Config config = {{"StarCollectionEnabled", "true"},
                     {"StarCollectionOpenLevel", "25"},
                     {"SagaChestEnabled", "true"},
                     {"SagaChestAdStepEnabled", "true"}};
    for (const auto& [key, value] : more) config[key] = value;
    LaunchAt(level, config);
  }
  void WinAndReturn() {
    Win();
    Claim();
    Settle();
  }
  // Asks for the count that leaves out coins still to fly in, so the tests compare what the player
  // has seen arrive. That is why they settle, or wait for a screen, before reading it.
  int Coins() const { return InventoryHelper::GetInventoryItem(InventoryItemType::Currency1, true); }
};

TEST_F(StarCollectionJourneyTest, TheFirstEventStartsInTheMenuAndWinsFillItsLadder) {
  // Level 25 is the configured opening level itself, so this also covers the boundary.
  Start(25);
  ASSERT_TRUE(IsOpen("StarCollectionIntroScreen")) << "the menu meets the player with the event";
  Snapshot("stars_intro");
  Tap("StarCollectionIntroScreen/Close");
  Wait(0.5f);
  ASSERT_TRUE(IsOpen("StarCollectionScreen")) << "both ways lead to the ladder";
  Snapshot("stars_ladder");
  Tap("StarCollectionScreen/Continue");
  Settle();
  EXPECT_TRUE(CanTap("Menu/StarCollection"));
  EXPECT_TRUE(CanTap("Menu/Play"));

  // 10 stars a unit of multiplier; a Hard level counts three times, and the first step takes 20.
  Stars::SetPersistedData({.id = Stars::GetId(), .progress = 15});
  const int coins = Coins();
  Win();
  Claim();
  Wait(1.2f);
  Snapshot("stars_fly_in");
  Settle();
  // A lower bound, because the multiplier depends on the level being played. The bar's text is
  // derived from the stored progress for the same reason: 25 stars read as "5/30".
  EXPECT_GE(Stars::GetPersistedData().progress, 25);
  EXPECT_EQ(Stars::GetLastAddedProgress(), 0) << "the bar has shown them";
  ASSERT_TRUE(IsOpen("RewardScreen")) << "the first step's coins wait on the reward screen";
  TapWhenReady("RewardScreen/Claim");
  Settle();
  EXPECT_EQ(Coins(), coins + CoinsOf(25) + 50);
  EXPECT_TRUE(Shows(fmt::format("{}/30", Stars::GetPersistedData().progress - 20)));

  Tap("Menu/StarCollection");
  Wait(0.5f);
  EXPECT_TRUE(IsOpen("StarCollectionScreen"));
}

// As the debug panel's option does: stars that cross two steps, then the menu anew.
TEST_F(StarCollectionJourneyTest, StarsThatCrossTwoStepsFillBothAndBothPrizesArrive) {
  Start(30);
  Tap("StarCollectionIntroScreen/Continue");
  Wait(0.5f);
  Tap("StarCollectionScreen/Continue");
  Settle();
  // Starting from none, 55 stars fill the steps of 20 and 30 and leave 5 of the third step's 40.
  // The menu is then loaded anew, since the stars were added while it was already showing.
  Stars::AddProgress(1, 55, true);
  SceneHandler::LoadScene(SceneType::Menu, "Test");
  WaitUntil([this] { return IsOpen("RewardScreen"); }, "the prizes of both steps");
  Wait(1.5f);
  // Both prizes share one reward screen: the first step's 50 coins and the second's 900 seconds of
  // doubling, shown as 15 minutes.
  EXPECT_TRUE(Shows("50") && Shows("15m"));
  EXPECT_TRUE(Shows("5/40")) << "the bar stands in the third step";
  TapWhenReady("RewardScreen/Claim");
  Settle();

  // Once the event is over, a tap on its bar starts the next one.
  Device().Get<platform::DesktopClock>().Set(kTuesday + TimeSpan::FromDays(2));
  Wait(1.5f);
  EXPECT_TRUE(Shows("ENDED"));
  // The id is read before the tap, because the tap replaces the record. Thursday at 10:00 falls in
  // the following event, hence exactly one more.
  const int ended = Stars::GetPersistedData().id;
  Tap("Menu/StarCollection");
  Wait(0.5f);
  ASSERT_TRUE(IsOpen("StarCollectionIntroScreen"));
  EXPECT_EQ(Stars::GetPersistedData().id, ended + 1);
  EXPECT_TRUE(Shows("0/20"));
}

// The stars of a win still count for an event that has ended; the bar goes once they complete it, and comes back with
// the next event, which the same flow starts.
TEST_F(StarCollectionJourneyTest, AWinThatCompletesAnEndedEventHandsTheBarToTheNextOne) {
  Start(30);
  Tap("StarCollectionIntroScreen/Continue");
  Wait(0.5f);
  Tap("StarCollectionScreen/Continue");
  Settle();
  // The record is stored while its event still runs, because GetId follows the clock and would
  // name the next event after the change below. Five stars short of the end, any win completes the
  // ladder.
  Stars::SetPersistedData({.id = Stars::GetId(), .progress = Stars::GetMaximumTarget() - 5});
  Device().Get<platform::DesktopClock>().Set(kTuesday + TimeSpan::FromDays(2));
  Win();
  Claim();
  WaitUntil([this] { return IsOpen("RewardScreen"); }, "the last step's prize");
  EXPECT_FALSE(StarCollectionBar::Find()->GetNode().IsActive()) << "the bar of the completed event has gone";
  TapWhenReady("RewardScreen/Claim");
  // Nobody taps the bar here, which is hidden by now. The next intro has to open by itself after
  // the claim.
  WaitUntil([this] { return IsOpen("StarCollectionIntroScreen"); }, "the next event");
  Tap("StarCollectionIntroScreen/Continue");
  Wait(0.5f);
  Tap("StarCollectionScreen/Continue");
  Settle();
  Snapshot("stars_next_event");
  EXPECT_TRUE(CanTap("Menu/StarCollection"));
  EXPECT_TRUE(Shows("0/20"));
}

TEST_F(StarCollectionJourneyTest, TheChestOfALevelWonFliesInOpensAndOffersMore) {
  // The star event is off so that its prizes and screens stay out of the coin sums and the
  // sequence of screens.
  Start(26, {{"StarCollectionEnabled", "false"}});
  const int coins = Coins();
  Win();
  Claim();
  WaitUntil([this] { return IsOpen("SagaChestScreen"); }, "the chest's screen");
  Wait(2);
  Snapshot("saga_chest_open");
  WaitUntil([this] { return CanTap("SagaChestScreen/Ad"); }, "the ad step");
  Snapshot("saga_chest_ad");
  // The sum is checked before the ad is tapped, which separates the 250 free coins from the 350
  // that the ad adds. A single check at the end could not tell when the free part was granted.
  EXPECT_EQ(Coins(), coins + CoinsOf(26) + 250) << "the free rewards are there before the ad";
  Tap("SagaChestScreen/Ad");
  // The test taps nothing after the ad, so the screen has to close by itself once the gift is
  // open.
  WaitUntil([this] { return !IsOpen("SagaChestScreen"); }, "the gift has opened");
  Settle();
  EXPECT_EQ(Coins(), coins + CoinsOf(26) + 250 + 350);
  EXPECT_TRUE(CanTap("Menu/Play"));

  EXPECT_FALSE(CanTap("Menu/SagaChest")) << "the next level carries none";
}

TEST_F(StarCollectionJourneyTest, RefusingTheAdKeepsTheFreeRewards) {
  Start(32, {{"StarCollectionEnabled", "false"}});
  Settle();
  EXPECT_TRUE(CanTap("Menu/SagaChest")) << "level 32 carries a chest";
  Snapshot("saga_chest_menu");
  const int coins = Coins();
  Win();
  Claim();
  WaitUntil([this] { return CanTap("SagaChestScreen/Close"); }, "the ad step");
  // Closing at the ad step must count as a refusal of the extra 350 alone, so the total rises by
  // the level's coins and the free 250.
  Tap("SagaChestScreen/Close");
  Settle();
  EXPECT_EQ(Coins(), coins + CoinsOf(32) + 250);
  EXPECT_FALSE(CanTap("Menu/SagaChest"));
}

}  // namespace
}  // namespace lark::features
