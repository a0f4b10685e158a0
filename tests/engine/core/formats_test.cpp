/*
 * Pins down the text forms of numbers, versions, dates, time spans and guids, in both directions
 * where there is a parser. Parsers give an empty result for bad text, while building an impossible
 * date throws. Most checks run over tables, so a new edge case is usually one more entry.
 */
#include "engine/core/formats.h"

#include <gmock/gmock.h>

#include "engine/core/app_run.h"
#include "engine/core/date_time.h"
#include "engine/core/guid.h"
#include "engine/core/version.h"

namespace lark {
namespace {

TEST(FormatsTest, WritesNumbersAsPeopleRoundThem) {
  // Ties go away from zero and are judged on the decimal digits as written: 1.005 is stored
  // slightly below that, yet gives 1.01. A negative that rounds to zero loses its sign.
  const std::pair<std::string, const char*> cases[] = {
      {FormatFixed(0.25f, 1), "0.3"}, {FormatFixed(0.35f, 1), "0.4"},  {FormatFixed(1.005, 2), "1.01"},
      {FormatFixed(-2.5, 0), "-3"},   {FormatFixed(-0.01f, 1), "0.0"}, {FormatFixed(1.0f, 1), "1.0"},
      {FormatNumber(0.1f), "0.1"},    {FormatNumber(3.0), "3"},        {FormatNumber(1e20), "1E+20"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(FormatsTest, ParsesOnlyWholeWellFormedValues) {
  EXPECT_EQ(ParseInt(" +12\n"), 12);
  EXPECT_EQ(ParseFloat("-1.5e2"), -150.0f);
  EXPECT_EQ(ParseBool(" TRUE "), true);
  // The last one is one more than a 32-bit int can hold, and must fail rather than wrap.
  for (const char* text : {"", " ", "+", "+-1", "1x", "1.0", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;
  for (const char* text : {"nan", "inf", "1,5", "1e99"}) EXPECT_FALSE(ParseFloat(text)) << text;
  EXPECT_FALSE(ParseBool("1").has_value());
}

TEST(FormatsTest, VersionsCompareFieldByField) {
  // A missing field sorts below a zero one, so 1.2 comes before 1.2.0. Fields compare as numbers:
  // 1.9.5 comes before 1.10, which text order would reverse.
  const char* ascending[] = {"1.2", "1.2.0", "1.2.0.1", "1.9.5", "1.10", "2.0"};
  for (std::size_t i = 1; i < std::size(ascending); ++i) {
    EXPECT_LT(Version::Parse(ascending[i - 1]).value(), Version::Parse(ascending[i]).value());
  }
  for (const char* text : {"", "1", "1.", "1..2", "1.-2", "1.2.3.4.5", "v1.2"}) EXPECT_FALSE(Version::Parse(text));
}

TEST(FormatsTest, DatesKnowTheCalendar) {
  const DateTime leapDay = DateTime::FromDate(2024, 2, 29, 23, 59, 58);
  EXPECT_EQ(leapDay.UnixSeconds(), 1'709'251'198);
  // A Thursday, with Sunday counted as 0.
  EXPECT_EQ(leapDay.DayOfWeek(), 4);
  EXPECT_EQ((leapDay + TimeSpan::FromSeconds(2.5)).ToString("dd/MM/yyyy HH:mm:ss.fff"), "01/03/2024 00:00:00.500");
  EXPECT_EQ(DateTime{}.ToIso(), "0001-01-01T00:00:00Z");
  // Ticks run from the start of year 1 at ten million a second, so this is 62,135,596,800 seconds.
  EXPECT_EQ(DateTime::UnixEpoch().ticks, 621'355'968'000'000'000);
  EXPECT_ANY_THROW(DateTime::FromDate(2023, 2, 29));

  EXPECT_EQ(DateTime::ParseIso("2024-05-01T14:03:22.51700009+02:00").value().ToIso(), "2024-05-01T12:03:22.517Z");
  for (const char* text : {"", "2024-13-01", "2024-05-01T25:00:00", "2024-05-01T14:03", "2024-05-01Zx"}) {
    EXPECT_FALSE(DateTime::ParseIso(text)) << text;
  }
  // 93784.5 seconds are one day (86400), two hours (7200), three minutes (180) and 4.5 seconds;
  // the sign stands once, in front.
  EXPECT_EQ(TimeSpan::FromSeconds(-93784.5).ToString(), "-1.02:03:04.5000000");
  EXPECT_EQ(TimeSpan::FromMinutes(61).ToString(), "01:01:00");
}

TEST(FormatsTest, GuidsHaveTheStandardFormAndDiffer) {
  const AppRun run;
  EXPECT_THAT(NewGuid(), testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_NE(NewGuid(), NewGuid());
}

}  // namespace
}  // namespace lark
