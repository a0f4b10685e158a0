/*
 * Runs each fuzz target on the inputs kept for it, then on JSON nested far deeper than those
 * inputs are meant to reach.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/assets.h"
#include "support/source_tree.h"
#include "tools/fuzz/fuzz_target.h"

namespace lark::tools {
namespace {

using FuzzCorpus = testing::TestWithParam<const char*>;

TEST_P(FuzzCorpus, NoKeptInputFindsAFault) {
  const std::filesystem::directory_iterator folder(test::SourcePath("tools/fuzz/corpus") / GetParam());
  // A directory is listed in no fixed order; the set sorts the files, so that runs go alike.
  const std::set<std::filesystem::path> files(begin(folder), end(folder));
  ASSERT_FALSE(files.empty());
  const auto target = FuzzTarget::Named(GetParam());
  for (const std::filesystem::path& file : files) EXPECT_NO_THROW(target->Run(ReadFile(file).value())) << file;
}

// Too long for the search to reach.
TEST(FuzzTargets, DeepNestingDoesNotOverflowTheStack) {
  const std::string deep = R"({"d":)" + std::string(200'000, '[') + std::string(200'000, ']') + R"(,"b":1,"l":2})";
  FuzzTarget::Named("level")->Run(deep);
  FuzzTarget::Named("answer")->Run(deep);
  FuzzTarget::Named("request")->Run("POST /api/v1/event\n" + deep);
  for (const char* key : {"LevelDataConfig", "CatalogVersion"}) {
    Json parameters = Assets::ReadJson("data/Configs.json");
    for (Json& parameter : parameters) {
      // The nested text goes in as a string, so the outer document stays shallow and the depth is
      // met when the value itself is parsed.
      if (parameter.at("key") == key) parameter["value"] = deep;
    }
    FuzzTarget::Named("start-up")->Run("config\n" + Json{{"parameters", parameters}}.dump());
  }
}

// Each name is both a target and its folder under the corpus.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::Values("level", "request", "answer", "start-up"));

}  // namespace
}  // namespace lark::tools
