#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/time.h"

namespace lark::inline framework {

// The game's one clock: the device's time plus a debug offset, in whole seconds since the Unix epoch. Every feature
// that counts time reads it here, so that the offset moves the whole game at once. Weeks start on Monday 00:00 UTC,
// and days of the week count from Monday 0 to Sunday 6.
class DateTimeUtils {
 public:
  static constexpr int kDaySeconds = 86400;
  static constexpr int kWeekSeconds = 7 * kDaySeconds;

  // Now. The local readings count the local wall clock as if it were UTC.
  static int GetSecondsSinceEpochUTC();
  static int GetCurrentTimeSeconds() { return GetSecondsSinceEpochUTC(); }
  static int GetSecondsSinceEpochLocal();
  static int GetSecondsSinceEpochLocalOffset(TimeSpan offset);
  // Never below 0.
  static int GetRemainingTimeTo(int endTime);
  // The frame in which this clock reaches a moment, for what waits on it.
  static Due DueAt(std::int64_t epochSeconds);

  // Days.
  static int GetDayUTC();
  static int GetDayLocal();
  static int GetDayCountSinceEpoch(DateTime date);
  static int GetPlayedDayCount();
  static int GetSecondsSinceDayStart();
  static int GetDayStartEpochUTC();
  static int GetSecondStartOfDay() { return GetDayStartEpochUTC(); }
  static int GetSecondsLeftForDayEnd();

  // Weeks. A week "with offset" starts that many days after Monday.
  static int GetDayOfWeekUTC();
  static int GetDayOfWeekUTCWithOffset(int day);
  static int GetWeekSinceEpochUTC();
  static int GetWeekSinceEpochUTCWithOffset(int day);
  static int GetStartSecondOfWeekUTC();
  static int GetPassedLastDayOfWeekSecondUTC() { return GetStartSecondOfWeekUTC(); }
  static int GetStartSecondOfWeekUTCWithOffset(int day);
  // Until the end of the given day of the shifted week.
  static int GetRemainingSecondsToDayEndWithOffset(int day, int offsetDay);
  static int GetSecondsLeftUntilEndOfWeek();
  static int GetEndOfWeekTimestamp();

  // The last second of the month that lies monthOffset months from this one.
  static int GetEndOfMonthTimeStamp(int monthOffset);

  // Conversions of a given Unix time; the debug offset plays no part.
  static DateTime GetDateTimeFromSeconds(int seconds);
  static int GetDayOfWeek(int timestamp);
  static int GetDayOfWeekFromSeconds(int seconds) { return GetDayOfWeek(seconds); }
  static int GetWeekSinceEpoch(int time);
  static int GetSecondsPastFromDayStart(int timestamp);
  static int GetSecondsLeftForDayEnd(int timestamp);

  // Countdown texts: the two largest units, as in "1h 5m". Only GetSecondsString leaves out a second unit of 0.
  static std::string GetSecondsString(int secondsLeft);
  static std::string GetUntilEndOfWeekString();
  static std::string GetUntilEndOfDayString();
  // "01:05"
  static std::string GetSecondsStringWithColons(int secondsLeft);

  // The debug time console: enter an offset, then add it. Added offsets pile up and are kept across app runs.
  static void SetTimeDayOffset(int days);
  static void SetTimeHourOffset(int hours);
  static void SetTimeMinutesOffset(int minutes);
  static void AddTimeSpan();
  // Drops the offset for this run only.
  static void ResetTimeSpan();
  // "days::hours::minutes"
  static std::string GetUtcTimeOffsetText();
  static std::string GetUtcTimeText();
};

}  // namespace lark::inline framework
