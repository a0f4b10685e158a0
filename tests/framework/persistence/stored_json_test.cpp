#include "framework/persistence/stored_json.h"

#include <gmock/gmock.h>

#include "qlogger/logger.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using qlogger::LogLevel;
using testing::HasSubstr;
using testing::StartsWith;
using StoredRecordTest = test::PlatformTest;

const PersistedItem<std::string> kItem{"Point", ""};

struct Point {
  int x = 0;
};
Point PointFromJson(const Json& json) { return {json.at("x").get<int>()}; }
Point PointFromText(const std::string& text) { return {std::stoi(text)}; }

TEST_F(StoredRecordTest, ReadsTheJsonOrTheTextAndLogsADamagedRecordAsTheCallersOwn) {
  std::vector<qlogger::LogEntry> logged;
  const qlogger::LogTap tap([&](const qlogger::LogEntry& entry) {
    if (entry.level >= LogLevel::Warning) logged.push_back(entry);
  });

  PersistenceManager::Set(kItem, R"({"x": 3})");
  EXPECT_EQ(ReadStoredRecord(kItem, &PointFromJson).value().x, 3);
  PersistenceManager::Set(kItem, "7");
  EXPECT_EQ(ReadStoredRecord(kItem, &PointFromText).value().x, 7);
  PersistenceManager::Set(kItem, "");
  EXPECT_FALSE(ReadStoredRecord(kItem, &PointFromJson));
  EXPECT_TRUE(logged.empty());

  PersistenceManager::Set(kItem, "{cut");
  EXPECT_FALSE(ReadStoredRecord(kItem, &PointFromJson));
  EXPECT_FALSE(ReadStoredRecord(kItem, &PointFromText, {DamageLog::Error, "point record"}));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].level, LogLevel::Warning);
  EXPECT_THAT(logged[0].message, StartsWith("The stored Point is damaged and starts anew: "));
  EXPECT_FALSE(logged[0].exception);
  EXPECT_EQ(logged[1].level, LogLevel::Error);
  EXPECT_THAT(logged[1].message, StartsWith("The point record is damaged and starts anew: "));
  EXPECT_TRUE(logged[1].exception);
  for (const qlogger::LogEntry& entry : logged) EXPECT_THAT(entry.callerInfo, HasSubstr("stored_json_test"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace lark
