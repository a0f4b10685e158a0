/*
 * Checks which saga chest belongs to a level, using small data sets whose coin amounts give away
 * the chest that was found. A test installs a config with the data set and sets the player's
 * level, then asks the helper for a level. Covered are the repeats past the end of the list, the
 * level that opens the feature, unusable data, and the data set that ships with the game.
 */
#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "framework/levels/level_helper.h"
#include "menu/saga/saga_chest_helper.h"
#include "support/framework_test.h"

namespace lark::services {
namespace {

// Each chest holds as many coins as its level, so a lookup shows which chest it found.
std::string DataSet(std::vector<int> levels, int loopStartIndex, int loopEndIndex, int duplicateOf = 0) {
  Json data = Json::array();
  for (int level : levels) {
    data.push_back(
        {{"level", level}, {"free_rewards", {{{"Type", 0}, {"Amount", level}}}}, {"ad_rewards", Json::array()}});
  }
  // Appended last with 999 coins, so a lookup that preferred a later entry, or counted the
  // duplicate as a place of its own, would show it.
  if (duplicateOf) {
    data.push_back(
        {{"level", duplicateOf}, {"free_rewards", {{{"Type", 0}, {"Amount", 999}}}}, {"ad_rewards", Json::array()}});
  }
  return Json{{"data", data},
              {"loopStart", 10},
              {"interval", 10},
              {"rewardLoopStartIndex", loopStartIndex},
              {"rewardLoopEndIndex", loopEndIndex}}
      .dump();
}

class SagaChestHelperTest : public test::FrameworkTest {
 protected:
  // The player's level defaults to 50, well past the open level of 7, so that the gate stays out
  // of the way of the other tests.
  static void Configure(const std::string& dataSet, int levelIndex = 50) {
    InstallConfig({{"SagaChestEnabled", "true"},
                   {"SagaChestOpenLevel", "7"},
                   {"SagaChestJson", "-1"},
                   {"SagaChestRewardJson", dataSet}});
    LevelHelper::SetLevelIndex(levelIndex);
  }
  // The coins of the chest at that level, or 0 for none.
  static int ChestAt(int level) {
    const auto chest = menu::SagaChestHelper::GetDataForLevel(level);
    return chest ? chest->freeRewards.at(0).amount : 0;
  }
};

TEST_F(SagaChestHelperTest, ARangeOfChestsRepeatsAfterTheLastListed) {
  // The range covers indexes 1 to 2, the chests of 20 and 30. Past level 30 they alternate: 40
  // finds 20, 50 finds 30, 60 finds 20 again. Levels 45 and 15 are no multiple of the interval and
  // have no chest.
  Configure(DataSet({10, 20, 30}, 1, 2));
  const std::pair<int, int> cases[] = {{10, 10}, {30, 30}, {40, 20}, {50, 30}, {60, 20}, {70, 30}, {45, 0}, {15, 0}};
  for (const auto& [level, chest] : cases) EXPECT_EQ(ChestAt(level), chest) << level;
}

TEST_F(SagaChestHelperTest, WithoutARangeTheWholeListRepeats) {
  // A start index of -1 means no range, even with an end index of 2. The duplicate of level 10
  // must not lengthen the cycle: with three places level 50 would find 999, with two it finds 10.
  Configure(DataSet({10, 20}, -1, 2, 10));
  const std::pair<int, int> cases[] = {{10, 10}, {20, 20}, {30, 10}, {40, 20}, {50, 10}, {35, 0}};
  for (const auto& [level, chest] : cases) EXPECT_EQ(ChestAt(level), chest) << level;
}

TEST_F(SagaChestHelperTest, NoChestBeforeTheOpenLevel) {
  // What is compared with the open level is the player's own level, 6 and then 7, and not the
  // level of the chest asked for.
  Configure(DataSet({10, 20}, -1, -1), 6);
  EXPECT_EQ(ChestAt(10), 0);
  LevelHelper::SetLevelIndex(7);
  EXPECT_EQ(ChestAt(10), 10);
}

TEST_F(SagaChestHelperTest, AnEmptyOrUnreadableDataSetHasNoChest) {
  Configure("");
  EXPECT_EQ(ChestAt(10), 0);
  EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "an empty text is only a warning";
}

TEST_F(SagaChestHelperTest, ServedGarbageHasNoChest) {
  // The closing brace is missing and the level is a word. Unlike the case above, this counts as an
  // error, and the lookup still answers with no chest.
  Configure("{\"data\": [{\"level\": \"ten\"}]");
  EXPECT_EQ(ChestAt(10), 0);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(SagaChestHelperTest, ThePackedDataSetReads) {
  InstallConfig({{"SagaChestEnabled", "true"}, {"SagaChestJson", "1"}});
  LevelHelper::SetLevelIndex(50);
  const auto chest = menu::SagaChestHelper::GetDataForLevel(8);
  ASSERT_TRUE(chest);
  EXPECT_FALSE(chest->freeRewards.empty());
  EXPECT_FALSE(chest->adRewards.empty());
  // From 8 in steps of 6 up to 194, far enough to run through the repeats as well as the listed
  // chests.
  for (int level = 8; level < 200; level += 6) EXPECT_TRUE(menu::SagaChestHelper::GetDataForLevel(level)) << level;
}

}  // namespace
}  // namespace lark::services
