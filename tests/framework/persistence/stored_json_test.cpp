/*
 * Feeds good and damaged texts to the readers of stored records and checks the answer, the log
 * entry and the copy set aside. A converter reports damage by throwing; the reader catches that,
 * logs it under the caller's name and answers no value or the item's default. Log taps collect the
 * entries, and the numbered files in the set-aside folder show which texts were kept.
 */
#include "framework/persistence/stored_json.h"

#include <gmock/gmock.h>

#include "engine/core/assets.h"
#include "platform/folders.h"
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
// A missing key, a value that is no object and an x of the wrong type all throw here.
Point PointFromJson(const Json& json) { return {json.at("x").get<int>()}; }
// stoi throws when the text does not begin with a number, as with "{cut".
Point PointFromText(const std::string& text) { return {std::stoi(text)}; }

TEST_F(StoredRecordTest, ReadsTheJsonOrTheTextAndLogsADamagedRecordAsTheCallersOwn) {
  std::vector<qlogger::LogEntry> logged;
  // Declared after the list it fills, so the tap is gone before the list is destroyed.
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
  // The options raise the level from warning to error, name the record in the message and attach
  // the exception, which the default leaves out.
  EXPECT_FALSE(ReadStoredRecord(kItem, &PointFromText, {DamageLog::Error, "point record"}));
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].level, LogLevel::Warning);
  EXPECT_THAT(logged[0].message, StartsWith("The stored Point is damaged and starts anew: "));
  EXPECT_FALSE(logged[0].exception);
  EXPECT_EQ(logged[1].level, LogLevel::Error);
  EXPECT_THAT(logged[1].message, StartsWith("The point record is damaged and starts anew: "));
  EXPECT_TRUE(logged[1].exception);
  // The caller is the code that asked for the record, not the shared reader.
  for (const qlogger::LogEntry& entry : logged) EXPECT_THAT(entry.callerInfo, HasSubstr("stored_json_test"));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// A newer build may have written the record in a shape of its own: whatever this one cannot read, it keeps.
TEST_F(StoredRecordTest, ADamagedRecordIsKeptAsideOnceForEachTextBeforeItIsReplaced) {
  const PersistedItem<std::string> list{"List/Of", "[]"};
  const std::filesystem::path aside = platform::Folders().data / "set-aside";
  std::vector<std::string> logged;
  // Takes entries of any level, so the count of four below also rules out further messages.
  const qlogger::LogTap tap([&](const qlogger::LogEntry& entry) { logged.push_back(entry.message); });

  // The first two texts are equal and share one file; the third differs and gets the number 2. The
  // first two fail because x is an object, the third because x is missing.
  for (const char* newer : {R"({"x": {"y": 1}})", R"({"x": {"y": 1}})", R"({"items": []})"}) {
    PersistenceManager::Set(kItem, newer);
    EXPECT_FALSE(ReadStoredRecord(kItem, &PointFromJson));
  }
  // The slash in the key becomes an underscore in the file name, as it would otherwise name a
  // folder.
  PersistenceManager::Set(list, R"({"items": [1]})");
  EXPECT_EQ(ReadStoredJson(list), Json::array());
  EXPECT_EQ(PersistenceManager::Get(list), "[]");

  EXPECT_EQ(ReadFile(aside / "Point.1.txt"), R"({"x": {"y": 1}})");
  EXPECT_EQ(ReadFile(aside / "Point.2.txt"), R"({"items": []})");
  EXPECT_FALSE(std::filesystem::exists(aside / "Point.3.txt"));
  EXPECT_EQ(ReadFile(aside / "List_Of.1.txt"), R"({"items": [1]})");
  ASSERT_EQ(logged.size(), 4u);
  EXPECT_THAT(logged[0], HasSubstr((aside / "Point.1.txt").string()));
  EXPECT_THAT(logged[1], HasSubstr("already set aside"));
  EXPECT_THAT(logged[3], HasSubstr((aside / "List_Of.1.txt").string()));
}

}  // namespace
}  // namespace lark
