#include <gtest/gtest.h>

#include "framework/analytics/parameters.h"
#include "framework/levels/level_type.h"

namespace lark {
namespace {

// An event that waits on disk for the player's consent must reach the SDK as it was sent, since the kind of a value
// decides how the SDK takes it.
TEST(ParametersTest, TheStoredFormKeepsEveryKindAndValue) {
  const Parameters sent{{"none", ParameterValue()},
                        {"flag", true},
                        {"count", -7},
                        {"big", std::int64_t{1} << 40},
                        {"ratio", 0.1f},
                        {"precise", 1.0 / 3},
                        {"text", "\"quoted\", ünïcode"},
                        {"span", TimeSpan::FromSeconds(3723.5)},
                        {"type", LevelType::Hard}};
  const Parameters read = ParametersFromStored(Json::parse(ToStored(sent).dump()));
  EXPECT_EQ(read, sent);
  ASSERT_EQ(read.size(), sent.size());
  EXPECT_TRUE(read.At("count").Is<int>());
  EXPECT_TRUE(read.At("big").Is<std::int64_t>());
  EXPECT_TRUE(read.At("ratio").Is<float>());
  EXPECT_EQ(read.At("type").ToString(), "Hard");

  for (const char* damaged : {R"([["a", [99, 1]]])", R"([["a", [2, "x"]]])", R"([["a"]])", R"({"a": 1})"}) {
    EXPECT_ANY_THROW(ParametersFromStored(Json::parse(damaged))) << damaged;
  }
}

}  // namespace
}  // namespace lark
