/*
 * Checks how the level order file is updated from two sources: the designers' list, and the text
 * file of each level. Each test writes small inputs into its own folder, runs LevelDataProcessor
 * on them and compares the whole order file afterwards. The last test does the same with a copy of
 * the shipped order, so that the shipped file is left as it is.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/core/assets.h"
#include "platform/files.h"
#include "qlogger/logger.h"
#include "support/platform_test.h"
#include "support/source_tree.h"
#include "tools/level_list/level_data_processor.h"

namespace lark::tools {
namespace {

class LevelListTest : public test::PlatformTest {
 protected:
  std::filesystem::path Write(const std::string& name, std::string_view text) {
    platform::ReplaceFile(folder.Path() / name, text);
    return folder.Path() / name;
  }
  // Parsing and dumping again drops blanks and line breaks but keeps the order of the keys, so the
  // expected strings must list them in the written order.
  static std::string Compact(const std::filesystem::path& file) { return Json::parse(ReadFile(file).value()).dump(); }
};

TEST_F(LevelListTest, TheDesignersListSetsTypesCoinsAndElements) {
  const auto order = Write("order.json", R"({"x":1,"b":[{"n":1,"c":5},{"n":2,"c":5}],"l":[{"n":3,"c":5}]})");
  const auto list = Write("list.json", R"({"ElementOpenLevels":{"7":40},"LevelsInfo":[
      {"level_index":1,"level_type":1},
      {"level_index":1,"reward_data":[{"Amount":50},{"Item":3},{"Amount":25}]},
      {"level_index":3,"level_type":2}]})");
  LevelDataProcessor::UpdateFromLevelsInfo(order, list);
  // Level 1 is listed twice and its amounts add up, 50 + 25 = 75, while the reward without an
  // Amount counts for nothing. Type 1 writes no "t" and type 2 does. Level 2 is not in the list
  // and keeps its 5 coins.
  const std::string merged = R"({"x":1,"b":[{"n":1,"c":75},{"n":2,"c":5}],"l":[{"n":3,"c":5,"t":2}],"e":{"7":40}})";
  EXPECT_EQ(Compact(order), merged);

  EXPECT_ANY_THROW(LevelDataProcessor::UpdateFromLevelsInfo(order, Write("list.json", "[]")));
  EXPECT_EQ(Compact(order), merged);
}

// The properties stand between two other keys, so they must be empty or end with a comma. Doubled
// braces are literal ones to fmt.
std::string LevelText(std::string_view properties) {
  return fmt::format(R"({{"W":1,"H":1,{}"T":[{{"TN":"R","x":0,"y":0,"r":0}}]}})", properties);
}

TEST_F(LevelListTest, LevelFilesSetMovesAndTimesAndBadOnesArePassedOver) {
  const auto order = Write("order.json", R"({"x":1,"v":3,"b":[{"n":1},{"n":2,"m":7},{"n":3,"m":7},{"n":4},{"n":5}]})");
  Write("level1.txt", LevelText(R"("CLP":{"P1":"18","P2":"45.1"},)"));
  Write("level2.txt", LevelText(R"("CLP":{"P1":"many","P2":"9"},)"));
  Write("level4.txt", LevelText(R"("CLP":{"P1":12},)"));
  Write("level5.txt", LevelText(""));
  EXPECT_TRUE(LevelDataProcessor::UpdateFromTxtJson(order, folder.Path()));
  // P1 becomes "m" and P2 becomes "ti", whether given as text or as a number. Level 2 has an
  // unreadable P1, so its 7 stays and its P2 is not taken either; level 3 has no file and keeps
  // its 7; level 5 has no limits and gets zeros. Keys the order does not know, such as "x", are
  // dropped.
  EXPECT_EQ(Compact(order), R"({"v":3,"b":[{"n":1,"t":0,"c":0,"m":18,"ti":45.1},{"n":2,"t":0,"c":0,"m":7,"ti":0.0},)"
                            R"({"n":3,"t":0,"c":0,"m":7,"ti":0.0},{"n":4,"t":0,"c":0,"m":12,"ti":0.0},)"
                            R"({"n":5,"t":0,"c":0,"m":0,"ti":0.0}],"l":null,"e":null,"f":null})");

  EXPECT_FALSE(LevelDataProcessor::UpdateFromTxtJson(Write("order.json", "{cut"), folder.Path()));
  EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("Invalid level_data.json format!")));
  EXPECT_EQ(ReadFile(order), "{cut");
}

// Every level of the shipped order is read without a word, and its budget is the one the order already has (but for
// the first level, which the order makes impossible to lose).
TEST_F(LevelListTest, EveryShippedLevelFileIsRead) {
  const auto shipped = test::SourcePath("assets/levels/MainLevels99");
  const Json before = Json::parse(ReadFile(shipped / "level_data.json").value());
  const auto order = Write("order.json", before.dump());
  std::vector<std::string> warnings;
  const qlogger::LogTap tap([&](const qlogger::LogEntry& entry) {
    if (entry.level >= qlogger::LogLevel::Warning) warnings.push_back(entry.message);
  });
  EXPECT_TRUE(LevelDataProcessor::UpdateFromTxtJson(order, shipped));
  EXPECT_THAT(warnings, ::testing::IsEmpty());

  const Json after = Json::parse(ReadFile(order).value());
  for (const char* list : {"b", "l"}) {
    // The loop indexes both lists with the same i, so unequal sizes must end the test here.
    ASSERT_EQ(after[list].size(), before[list].size());
    for (size_t i = 0; i < after[list].size(); ++i) {
      const Json& entry = after[list][i];
      if (entry["n"] != 1) EXPECT_EQ(entry["m"], before[list][i]["m"]) << "level " << entry["n"];
    }
  }
}

}  // namespace
}  // namespace lark::tools
