#include "engine/scene/scene.h"
#include "framework/flow/menu_flow_manager.h"
#include "menu/rate_us/rate_us_manager.h"
#include "menu/rate_us/rate_us_screen.h"
#include "platform/desktop/desktop_store_review.h"
#include "support/menu_test.h"

namespace lark::menu {
namespace {

// A level is due when level - startLevel - 1 is a multiple of the frequency. With start 6 and
// frequency 30, level 37 gives 30 and is due, while 8 gives 1 and is not. Level -23 gives -30, so
// multiples below zero count too. A frequency of 0 leaves just the one level after the start: 7 is
// due, 37 is not.
TEST(RateUsRuleTest, AsksEveryThirtyLevelsFromTheSeventh) {
  struct Case {
    int level, startLevel, frequency;
    bool due;
  };
  for (const auto [level, startLevel, frequency, due] : {Case{7, 6, 30, true},
                                                         {8, 6, 30, false},
                                                         {37, 6, 30, true},
                                                         {67, 6, 30, true},
                                                         {6, 6, 30, false},
                                                         {-23, 6, 30, true},
                                                         {7, 6, 0, true},
                                                         {37, 6, 0, false},
                                                         {12, 6, -1, true}}) {
    EXPECT_EQ(RateUsManager::IsDue(level, startLevel, frequency), due) << level << " " << frequency;
  }
}

class RateUsTest : public test::MenuTest {
 protected:
  static constexpr int kDueLevel = 7;

  platform::DesktopStoreReview& Store() { return Device().Get<platform::DesktopStoreReview>(); }
  // Whether the menu went on to give the player the play button.
  bool FlowWentOn() { return CanTap("Menu/Play"); }
  // The sheet hangs under the persistent root and not in the menu's scene, so it has to be looked
  // for there.
  bool IsSheetUp() { return Scene::Persistent().FindChild("TestReview") != nullptr; }
};

TEST_F(RateUsTest, FiveStarsAskTheStoreAndTheFlowWaitsForIt) {
  OpenMenu(kDueLevel);
  ASSERT_TRUE(IsOpen("RateUsScreen"));
  Snapshot("rate_us");
  Tap("RateUsScreen/Star5");
  EXPECT_EQ(TakeEventsNamed("store_review").at(0).at("star"), "5");
  // The first star settles the rating, so the other stars stop taking taps at once, before the
  // pause has run out.
  EXPECT_FALSE(CanTap("RateUsScreen/Star1"));
  Wait(RateUsScreen::kPauseBeforeAnswer + 0.2f);
  Settle();
  EXPECT_EQ(Store().requests, 1);
  EXPECT_EQ(Store().launches.size(), 1u);
  EXPECT_EQ(Prefs().at("IsRated"), 1);

  // The store's sheet is up, and the menu waits for it. Sending needs a rating; the game hears of neither.
  ASSERT_TRUE(IsSheetUp());
  EXPECT_FALSE(CanTap("TestReview/Continue"));
  EXPECT_TRUE(CanTap("TestReview/Close"));
  Tap("TestReview/Star4");
  Snapshot("store_review");
  Wait(2);
  EXPECT_TRUE(MenuFlowManagerBase::IsFlowInProgress());
  EXPECT_FALSE(FlowWentOn());
  Tap("TestReview/Continue");
  Settle();
  EXPECT_FALSE(IsSheetUp());
  EXPECT_TRUE(FlowWentOn());
  // The event of the five stars was taken above, so an empty list here means that the four stars
  // on the sheet sent no second one.
  EXPECT_TRUE(TakeEventsNamed("store_review").empty());

  Quit();
  // One full period later the rule asks again, so it is the stored IsRated that keeps the screen
  // closed.
  OpenMenu(kDueLevel + RateUsManager::kFrequency);
  EXPECT_FALSE(IsOpen("RateUsScreen"));
}

TEST_F(RateUsTest, ThreeStarsOnlyThankAndAskAgainNextTime) {
  OpenMenu(kDueLevel);
  Tap("RateUsScreen/Star3");
  Wait(RateUsScreen::kPauseBeforeAnswer + 0.2f);
  EXPECT_TRUE(Shows("Thank you for your feedback!"));
  Snapshot("rate_us_thanks");
  Wait(RateUsScreen::kDelayBeforeHide);
  Settle();
  EXPECT_TRUE(FlowWentOn());
  EXPECT_EQ(Store().requests, 0);
  EXPECT_FALSE(Prefs().contains("IsRated"));

  Quit();
  // The same level again: three stars stored no rating, so the prompt has to come back after a
  // restart.
  OpenMenu(kDueLevel);
  EXPECT_TRUE(IsOpen("RateUsScreen"));
  Tap("RateUsScreen/Close");
  Settle();
  EXPECT_TRUE(FlowWentOn());
}

TEST_F(RateUsTest, AStoreThatFailsLeavesThePlayerUnratedAndTheFlowGoingOn) {
  OpenMenu(kDueLevel);
  // Set after the menu is open and before the star is tapped, so the request that the tap leads to
  // is the one that fails.
  Service("store_review", {{"request_error", "PLAY_STORE_NOT_FOUND"}});
  Tap("RateUsScreen/Star4");
  Settle();
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_FALSE(Prefs().contains("IsRated"));
  EXPECT_TRUE(FlowWentOn());

  // A launch that fails comes after the request went through, which is what counts.
  Quit();
  OpenMenu(kDueLevel);
  // This time the request goes through and the launch alone fails, which still leaves the player
  // rated.
  Service("store_review", {{"request_error", ""}, {"launch_error", "INTERNAL_ERROR"}});
  Tap("RateUsScreen/Star5");
  Settle();
  EXPECT_FALSE(IsSheetUp()) << "a store that fails to launch shows nothing";
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Prefs().at("IsRated"), 1);
  EXPECT_TRUE(FlowWentOn());
}

}  // namespace
}  // namespace lark::menu
