/*
 * Gives SortAndSave steps out of order, then reads back the rewritten list and the enumeration
 * written beside it.
 */
#include "framework/analytics/analytics_ftue.h"

#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "platform/files.h"
#include "support/temp_folder.h"

namespace lark {
namespace {

TEST(AnalyticsFTUETest, TheEnumerationFollowsTheSortedSteps) {
  const test::TempFolder folder;
  const auto data = folder.Path() / "steps.json";
  // Win stands first but has index 2, so Tap has to move ahead of it.
  platform::ReplaceFile(data, R"({"Items":[{"Name":"Win","Index":2},{"Name":"Tap","Index":1}]})");
  AnalyticsFTUEHelper::SortAndSave(data, folder.Path());

  EXPECT_EQ(Json::parse(ReadFile(data).value())["Items"][0]["Name"], "Tap");
  EXPECT_THAT(ReadFile(folder.Path() / "analytics_ftue_type.h").value(), testing::HasSubstr("Tap,\n  Win,"));
}

}  // namespace
}  // namespace lark
