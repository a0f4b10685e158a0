/*
 * Plays the wheel through the menu as a player does, tapping buttons and watching ads, and
 * compares what the screen shows with what the inventory and the preferences hold. A rewarded spin
 * starts with an ad and a ticket spin with a ticket; once the wheel stops, the player can claim,
 * double the prize with a second ad, or close. The prize is stored when the spin is paid and
 * displayed when it is claimed, so the tests follow both counts. Failed ads, leaving early and
 * killing the app check that nothing is lost or paid twice in between.
 */
#include "features/fortune_wheel/fortune_wheel_screen.h"
#include "features/fortune_wheel/fortune_wheel_manager.h"
#include "framework/inventory/inventory_helper.h"
#include "support/menu_test.h"
#include "tools/drive/game_view.h"

namespace lark::features {
namespace {

using enum InventoryItemType;

// What the player owns, against what the counters display. The two differ while a prize waits to
// be claimed.
int Stored(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }
int Shown(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type, true); }

class FortuneWheelScreenTest : public test::MenuTest {
 protected:
  static constexpr int kLevel = 30;

  // At this level the free chest's and the star collection's intros would come before the wheel's.
  void SetUp() override {
    // Preferences and configuration are set here, ahead of OpenMenu, so that the menu already
    // finds them when it first decides which introduction to show.
    SetPref("FreeChestIntroScreenShown", 1);
    SetConfig("StarCollectionEnabled", "false");
  }

  // A player who has met the wheel already, with `tickets` of them.
  void OpenWheel(int tickets = 0) {
    // Marks the introduction as seen; otherwise it would open over the menu and the wheel button
    // couldn't be pressed.
    SetPref("FortuneWheelIntroScreenShown", 1);
    OpenMenu(kLevel);
    InventoryHelper::SetInventoryItem(WheelSpinTicket, tickets);
    Press("Menu/Wheel");
    ASSERT_TRUE(IsOpen("FortuneWheelScreen"));
  }

  // Through the ad, if any, until the wheel has stopped.
  void Spin(std::string_view button) {
    Tap(button);
    // The claim button can be tapped only once the result is up, so it serves as the sign that ad
    // and spin are both over.
    WaitUntil([&] { return CanTap("FortuneWheelScreen/Claim"); }, "the wheel stops", 20);
  }
};

TEST(FortuneWheelSpinTest, TurnsThreeTimesAndBringsTheSlotToThePointer) {
  struct Case {
    float slot, spread, turn;
  };
  // Three full turns are 1080 degrees, then comes the way from the slot back to the pointer, and
  // the spread is added. For 315 and -15: 360 - 315 = 45, minus 15 is 30, giving 1110. A slot of
  // 765 is first brought into one turn, 45, so 315 + 10 + 1080 = 1405.
  for (const auto [slot, spread, turn] : {Case{0, 0, 1080}, {90, 0, 1350}, {315, -15, 1110}, {765, 10, 1405}}) {
    EXPECT_FLOAT_EQ(FortuneWheelScreen::SpinDegrees(slot, spread), turn) << slot;
  }
}

TEST_F(FortuneWheelScreenTest, TheIntroIsShownOnceAndFliesToTheButton) {
  OpenMenu(kLevel);
  ASSERT_TRUE(IsOpen("FortuneWheelIntroScreen"));
  Snapshot("wheel_intro");
  Tap("FortuneWheelIntroScreen/Continue");
  Settle();
  // The preference outlives the run, which is why the next launch below opens the menu without the
  // introduction.
  EXPECT_EQ(Prefs().at("FortuneWheelIntroScreenShown"), 1);
  EXPECT_TRUE(CanTap("Menu/Wheel"));

  Quit();
  OpenMenu(kLevel);
  EXPECT_FALSE(IsOpen("FortuneWheelIntroScreen"));
}

TEST_F(FortuneWheelScreenTest, WhileTheWheelIsOffTheIntroWaitsForIt) {
  SetConfig("FortuneWheel_IsEnabled", "false");
  OpenMenu(kLevel);
  // Not showing it while the wheel is off must also leave it unmarked, or it would be missing
  // after the switch is turned on.
  EXPECT_FALSE(IsOpen("FortuneWheelIntroScreen"));
  EXPECT_FALSE(CanTap("Menu/Wheel"));
  EXPECT_TRUE(CanTap("Menu/Play"));

  Quit();
  SetConfig("FortuneWheel_IsEnabled", "true");
  OpenMenu(kLevel);
  ASSERT_TRUE(IsOpen("FortuneWheelIntroScreen"));
  // Closing counts as having seen it, just as continuing does.
  Tap("FortuneWheelIntroScreen/Close");
  Settle();
  EXPECT_EQ(Prefs().at("FortuneWheelIntroScreenShown"), 1);
  EXPECT_TRUE(CanTap("Menu/Wheel"));
}

// Without a ticket a spin costs an ad, so the menu's button promises none.
TEST_F(FortuneWheelScreenTest, TheButtonOffersAFreeSpinOnlyWhileATicketIsHeld) {
  // Keeps the introduction from covering the menu, whose button is being read.
  SetPref("FortuneWheelIntroScreenShown", 1);
  OpenMenu(kLevel);
  InventoryHelper::SetInventoryItem(WheelSpinTicket, 0);
  Settle();
  EXPECT_FALSE(Shows("Spin"));
  EXPECT_TRUE(Shows("Wheel"));

  InventoryHelper::SetInventoryItem(WheelSpinTicket, 1);
  Settle();
  EXPECT_TRUE(Shows("Free Spin"));
}

TEST_F(FortuneWheelScreenTest, ARewardedSpinPaysOnceTheAdIsWatchedAndShowsTheRewardAtTheClaim) {
  OpenWheel();
  // Read before the spin, because paying moves the script and the next id would then be another
  // one. The id is also the index into the wheel's data.
  const int first = FortuneWheelManager::GetNextResultId(true);
  const RewardData reward = FortuneWheelManager::GetData().data[first].reward;
  const int stored = Stored(reward.type), shown = Shown(reward.type);
  Spin("FortuneWheelScreen/Ad");
  Snapshot("wheel_result");
  // Paid in full already, while the displayed count waits, so that the counter can rise as the
  // prize arrives.
  EXPECT_EQ(Stored(reward.type), stored + reward.amount);
  EXPECT_EQ(Shown(reward.type), shown);
  EXPECT_TRUE(Shows(WheelRewardText(reward)));
  EXPECT_TRUE(CanTap("FortuneWheelScreen/Close"));

  Tap("FortuneWheelScreen/Claim");
  Settle();
  EXPECT_EQ(Shown(reward.type), shown + reward.amount);
  EXPECT_EQ(Prefs().at("FortuneWheelRewardedResultIndex"), 1);
  // After the claim the screen is ready for another spin.
  EXPECT_TRUE(CanTap("FortuneWheelScreen/Ad"));
}

TEST_F(FortuneWheelScreenTest, ASecondAdDoublesTheRewardAndAFailedOneLeavesTheChoice) {
  OpenWheel();
  const RewardData reward = FortuneWheelManager::GetData().data[FortuneWheelManager::GetNextResultId(true)].reward;
  const int shown = Shown(reward.type);
  Spin("FortuneWheelScreen/Ad");
  // Set after the first ad has played, so the failure hits only the one for doubling.
  Service("ads", {{"display_fails", true}});
  Tap("FortuneWheelScreen/Double");
  Settle();
  // Before the spin the stored and displayed counts agree, so the displayed one can serve as the
  // base here.
  EXPECT_EQ(Stored(reward.type), shown + reward.amount);
  // The failed ad neither paid a second share nor took the first, and both ways on remain open.
  ASSERT_TRUE(CanTap("FortuneWheelScreen/Double") && CanTap("FortuneWheelScreen/Claim"));

  Service("ads", {{"display_fails", false}});
  Tap("FortuneWheelScreen/Double");
  Settle();
  // No tap on the claim button is needed after the second ad: doubling also claims.
  EXPECT_EQ(Shown(reward.type), shown + 2 * reward.amount);
  EXPECT_EQ(Stored(reward.type), shown + 2 * reward.amount);
}

// The second share is the player's once the ad has been watched, however soon after it the app is killed.
TEST_F(FortuneWheelScreenTest, AKillDuringTheDoubledFlightKeepsBothShares) {
  OpenWheel();
  const int id = FortuneWheelManager::GetNextResultId(true);
  const RewardData reward = FortuneWheelManager::GetData().data[id].reward;
  // The test needs a prize that flies to its counter, since it stops the app during that flight.
  ASSERT_EQ(reward.type, Currency1) << "the packed wheel's first rewarded slot flies coins";
  const int stored = Stored(reward.type);
  Spin("FortuneWheelScreen/Ad");
  Tap("FortuneWheelScreen/Double");
  WaitUntil([&] { return CanTap("TestAd/Close"); }, "the second ad shows");
  // Waiting first for the ad's close button to appear and then for it to go makes sure that the ad
  // has really run; the second condition alone would already hold before the ad opened.
  WaitUntil([&] { return !CanTap("TestAd/Close"); }, "the second ad ends");
  // Few enough frames that the result is still on screen, so the check below catches the moment
  // between payment and flight.
  Step(2);
  EXPECT_TRUE(IsOpen("FortuneWheelScreen") && Shows(WheelRewardText(reward))) << "the coins are still to fly";
  EXPECT_EQ(Stored(reward.type), stored + 2 * reward.amount);
  Kill();

  OpenMenu(kLevel);
  // Holding a prize back from display doesn't last beyond the run: after the restart the displayed
  // count is the full stored one.
  EXPECT_EQ(Shown(reward.type), stored + 2 * reward.amount);
  EXPECT_EQ(Prefs().at("FortuneWheelRewardedResultIndex"), 1);
}

TEST_F(FortuneWheelScreenTest, AFailedAdSpinsNothing) {
  OpenWheel();
  Service("ads", {{"display_fails", true}});
  Tap("FortuneWheelScreen/Ad");
  Settle();
  // The entry may not exist when nothing was ever spun, so a default of 0 stands in for it.
  EXPECT_EQ(Prefs().value("FortuneWheelRewardedResultIndex", 0), 0);
  EXPECT_TRUE(CanTap("FortuneWheelScreen/Ad") && CanTap("FortuneWheelScreen/Close"));
  EXPECT_FALSE(IsOpen("FortuneWheelScreen") && Shows("You won!"));
}

TEST_F(FortuneWheelScreenTest, TheLastTicketSpinsOnceAndALeftRewardIsShownOnLeaving) {
  OpenWheel(1);
  EXPECT_TRUE(Shows("1"));
  const RewardData reward = FortuneWheelManager::GetData().data[FortuneWheelManager::GetNextResultId(false)].reward;
  // The spin itself uses up a ticket, so if the prize is tickets the base is one lower.
  const int shown = Shown(reward.type) - (reward.type == WheelSpinTicket ? 1 : 0);
  Step();
  EXPECT_TRUE(CanTap("FortuneWheelScreen/Ticket"));
  Spin("FortuneWheelScreen/Ticket");
  EXPECT_FALSE(CanTap("FortuneWheelScreen/Ticket"));
  EXPECT_EQ(Prefs().at("FortuneWheelTicketResultIndex"), 1);
  // Leaving without a claim still reveals the prize, which was stored when the ticket was paid.
  Tap("FortuneWheelScreen/Close");
  Settle();
  EXPECT_EQ(Shown(reward.type), shown + reward.amount);
}

// The result's claims stand where the ticket count is, so the count steps aside until the reward flies off. The
// menu's wheel button, under the screen, shows the count too.
TEST_F(FortuneWheelScreenTest, TheTicketCountMakesRoomForTheResult) {
  // Compares whole texts, so an 18 inside a longer text isn't counted.
  const auto timesShown = [](std::string_view count) { return std::ranges::count(tools::ViewTexts(), count); };
  OpenWheel(18);
  // Once on the wheel screen and once on the menu's button beneath it.
  EXPECT_EQ(timesShown("18"), 2);
  Spin("FortuneWheelScreen/Ticket");
  // The spin took one ticket and the screen's own count is hidden behind the result, so the 17
  // found here is the menu button's.
  EXPECT_EQ(timesShown("17"), 1);
  Tap("FortuneWheelScreen/Claim");
  Step();
  EXPECT_EQ(timesShown("17"), 2);
}

}  // namespace
}  // namespace lark::features
