#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "platform/files.h"
#include "support/platform_test.h"
#include "tools/level_list/level_data_processor.h"

namespace lark::tools {
namespace {

class LevelListTest : public test::PlatformTest {
 protected:
  std::filesystem::path Write(const std::string& name, std::string_view text) {
    platform::ReplaceFile(folder.Path() / name, text);
    return folder.Path() / name;
  }
  static std::string Compact(const std::filesystem::path& file) { return Json::parse(ReadFile(file).value()).dump(); }
};

TEST_F(LevelListTest, TheDesignersListSetsTypesCoinsAndElements) {
  const auto order = Write("order.json", R"({"x":1,"b":[{"n":1,"c":5},{"n":2,"c":5}],"l":[{"n":3,"c":5}]})");
  const auto list = Write("list.json", R"({"ElementOpenLevels":{"7":40},"LevelsInfo":[
      {"level_index":1,"level_type":1},
      {"level_index":1,"reward_data":[{"Amount":50},{"Item":3},{"Amount":25}]},
      {"level_index":3,"level_type":2}]})");
  LevelDataProcessor::UpdateFromLevelsInfo(order, list);
  const std::string merged = R"({"x":1,"b":[{"n":1,"c":75},{"n":2,"c":5}],"l":[{"n":3,"c":5,"t":2}],"e":{"7":40}})";
  EXPECT_EQ(Compact(order), merged);

  EXPECT_ANY_THROW(LevelDataProcessor::UpdateFromLevelsInfo(order, Write("list.json", "[]")));
  EXPECT_EQ(Compact(order), merged);
}

TEST_F(LevelListTest, LevelFilesSetMovesAndTimesAndBadOnesArePassedOver) {
  const auto order = Write("order.json", R"({"x":1,"v":3,"b":[{"n":1},{"n":2,"m":7},{"n":3,"m":7},{"n":4}]})");
  Write("level1.txt", R"({"CLP":{"P1":"18","P2":"45.1"}})");
  Write("level2.txt", R"({"CLP":{"P1":"many","P2":"9"}})");
  Write("level4.txt", R"({"CLP":{"P1":12}})");
  EXPECT_TRUE(LevelDataProcessor::UpdateFromTxtJson(order, folder.Path()));
  EXPECT_EQ(Compact(order), R"({"v":3,"b":[{"n":1,"t":0,"c":0,"m":18,"ti":45.1},{"n":2,"t":0,"c":0,"m":7,"ti":0.0},)"
                            R"({"n":3,"t":0,"c":0,"m":7,"ti":0.0},{"n":4,"t":0,"c":0,"m":12,"ti":0.0}],)"
                            R"("l":null,"e":null,"f":null})");

  EXPECT_FALSE(LevelDataProcessor::UpdateFromTxtJson(Write("order.json", "{cut"), folder.Path()));
  EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("Invalid level_data.json format!")));
  EXPECT_EQ(ReadFile(order), "{cut");
}

}  // namespace
}  // namespace lark::tools
