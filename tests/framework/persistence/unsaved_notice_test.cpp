/*
 * Plays the app with a preferences service that reports a full disk, and looks for the notice on
 * screen. Changing one preference gives the store something to save; the notice then stays until a
 * later try succeeds. The fixture prepares consent, progress and level content before a test
 * launches the app.
 */
#include "framework/persistence/unsaved_notice.h"

#include <gmock/gmock.h>

#include "platform/preferences.h"
#include "support/journey_test.h"

namespace lark {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr const char* kNotice = "Progress is not being saved";

class UnsavedNoticeTest : public test::JourneyTest {
 protected:
  UnsavedNoticeTest() {
    SkipConsent();
    SetPref("MainLevelIndex", 5);
    SetContent("MainLevels99/level_data.json", R"({"b":[{"n":1,"m":20}],"l":[{"n":1,"m":20}]})");
  }
};

TEST_F(UnsavedNoticeTest, StaysOverEveryScreenWhileSavingFailsAndGoesWhenASaveLands) {
  Launch();
  Settle();
  EXPECT_FALSE(Shows(kNotice));

  Service("preferences", {{"disk_full", true}});
  platform::Prefs().SetInt("won", 1);
  Wait(1);
  EXPECT_TRUE(Shows(kNotice));
  EXPECT_TRUE(Shows("database or disk is full"));
  Snapshot("unsaved_notice");
  Resize({768, 1024});
  Wait(0.1f);
  Snapshot("unsaved_notice_768");
  TapWhenReady("Menu/Play");
  Settle();
  EXPECT_EQ(State().scene, "Game");
  EXPECT_TRUE(Shows(kNotice));
  EXPECT_THAT(TextsUnderTheUnsavedNotice(), testing::IsEmpty()) << "the level and its moves stay in view";
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("disk is full")));

  Service("preferences", {{"disk_full", false}});
  // Nothing is changed again, so the pending value has to land by a retry of its own.
  Wait(2);
  EXPECT_FALSE(Shows(kNotice));
  EXPECT_EQ(platform::Prefs().SaveTrouble(), "");
}

// A store that keeps failing is tried again every second, and a menu left alone meanwhile sleeps between the tries.
TEST_F(UnsavedNoticeTest, AMenuWhoseSavesFailSleepsBetweenTriesAndSeesTheOneThatLands) {
  Launch();
  Settle();
  // The frames of an untroubled menu are the baseline: if it draws 10 in 30 seconds, the failing
  // one may draw at most 70.
  const int calm = Sleep(30);
  Service("preferences", {{"disk_full", true}});
  platform::Prefs().SetInt("won", 1);
  Wait(1);
  ASSERT_TRUE(Shows(kNotice));
  EXPECT_LE(Sleep(30), calm + 2 * 30) << "a frame for each try and one for its trouble";
  EXPECT_TRUE(Shows(kNotice));
  TakeErrors();

  Service("preferences", {{"disk_full", false}});
  // The menu is left asleep here, so the successful try itself must bring the frame that removes
  // the notice.
  Sleep(2);
  EXPECT_FALSE(Shows(kNotice));
  EXPECT_EQ(platform::Prefs().SaveTrouble(), "");
}

}  // namespace
}  // namespace lark
