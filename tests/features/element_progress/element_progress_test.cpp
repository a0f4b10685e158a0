/*
 * Plays wins through the win screen and checks the progress shown towards the next element, from
 * its starting level to its unlocking.
 */
#include "engine/core/enum_names.h"
#include "features/element_progress/element_progress_helper.h"
#include "features/element_progress/element_progress_manager.h"
#include "framework/levels/level_helper.h"
#include "support/win_test.h"

namespace lark::features {
namespace {

using ElementProgressTest = test::WinTest;

TEST_F(ElementProgressTest, FillsOneStepAWinAndUnlocksOnce) {
  LaunchAt(18, {{"SagaStartLevel", "1000"}});
  for (const auto& [before, after] : {std::pair{"8/10", "9/10"}, {"9/10", "UNLOCKED!"}}) {
    Win();
    // The two waits fall on either side of the counting: at 1.1 seconds the old value still
    // stands, and at 2.4 the new one does.
    Wait(1.1f);
    EXPECT_TRUE(ShowsExactly(before));
    Wait(1.3f);
    EXPECT_TRUE(ShowsExactly(after));
    Snapshot("won_unlocked");
    Claim();
  }
  EXPECT_EQ(Prefs()["BombTruck_ElementProgressCompleted"], 1);
  for (const int level : {15, 21}) {
    LevelHelper::SetLevelIndex(level);
    EXPECT_FALSE(ElementProgressHelper::IsElementProgressionActive()) << level;
  }
  for (const Element element : EnumValues<Element>()) EXPECT_TRUE(ElementPicture(element));
}

TEST_F(ElementProgressTest, StartsAtTheFoldersOpenLevel) {
  const struct {
    const char* openLevels;
    const char* text;  // After winning level 9; the traffic light unlocks at 10.
  } kCases[] = {
      {R"({"99":6})", "3/4"}, {R"({"99":10})", "UNLOCKED!"}, {R"({"99":11})"}, {R"({"7":1})"}, {" "}, {"{oops"}};
  // The count is the won level minus the open level, out of unlock level minus open level: 9 - 6
  // of 10 - 6 gives 3/4. Cases without a text hold a null pointer and expect no element at all.
  for (const auto& [openLevels, text] : kCases) {
    SCOPED_TRACE(openLevels);
    // The unlocking case marks the element as completed, so the mark is cleared before each
    // launch.
    SetPref("TrafficLight_ElementProgressCompleted", 0);
    LaunchAt(9, {{"ElementProgressOpenLevel", openLevels}, {"SagaStartLevel", "1000"}});
    Win();
    Wait(1.1f);
    EXPECT_EQ(Shows("New element"), text != nullptr);
    if (text) EXPECT_TRUE(ShowsExactly(text));
    Quit();
  }
}

TEST_F(ElementProgressTest, NeverCountsBelowZero) {
  LaunchAt(5, {{"ElementProgressOpenLevel", R"({"99":6})"}});
  Win();
  Wait(1.1f);
  // 5 - 6 would be -1, and the screen shows 0.
  EXPECT_TRUE(ShowsExactly("0/4"));
}

}  // namespace
}  // namespace lark::features
