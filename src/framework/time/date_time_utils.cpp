/*
 * Turns the platform clock plus a debug offset into day numbers, week numbers, time stamps and
 * countdown texts. Now() and LocalNow() add the offset to the clock, and the functions about the
 * present build on them, while the shared week arithmetic takes a plain timestamp. The offset
 * lives in run state, which starts from the persisted seconds. The debug setters only fill
 * `entered`; AddTimeSpan moves that into the offset and stores the total.
 */
#include "framework/time/date_time_utils.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/app_run.h"
#include "framework/persistence/persistence_manager.h"
#include "platform/clock.h"

namespace lark::inline framework {
namespace {

constexpr int kMinuteSeconds = 60;
constexpr int kHourSeconds = 3600;
// The epoch was a Thursday.
constexpr int kFirstMonday = 4 * DateTimeUtils::kDaySeconds;

const PersistedItem<int> kTimeOffset{"time_offset", 0};
const PersistedItem<int> kInstallDay{"InstallDay", 0};

struct EnteredOffset {
  int days = 0;
  int hours = 0;
  int minutes = 0;
};

struct State {
  TimeSpan offset = TimeSpan::FromSeconds(PersistenceManager::Get(kTimeOffset));
  EnteredOffset entered;
};

DateTime Now() { return platform::Clock().UtcNow() + RunState<State>().offset; }
DateTime LocalNow() { return platform::Clock().LocalNow() + RunState<State>().offset; }
int SecondsOf(DateTime time) { return static_cast<int>(time.UnixSeconds()); }
int DaysOf(DateTime time) { return (time - DateTime::UnixEpoch()).Days(); }

// DayOfWeek counts from Sunday 0, and adding 6 makes Monday 0 and Sunday 6. With shift 2,
// Wednesday gives (3 - 2 + 6) % 7 = 0. The shift must not exceed 6, or Sunday's sum turns
// negative.
int DayOfShiftedWeek(int timestamp, int shift) {
  return (DateTime::FromUnixSeconds(timestamp).DayOfWeek() - shift + 6) % 7;
}

int StartOfShiftedWeek(int timestamp, int shift) {
  return timestamp - DateTimeUtils::GetSecondsPastFromDayStart(timestamp) -
         DayOfShiftedWeek(timestamp, shift) * DateTimeUtils::kDaySeconds;
}

enum class Zero { Shown, Dropped };

std::string TwoUnits(int seconds, int large, char largeSign, int small, char smallSign, Zero zero) {
  // Floors to the small unit: 3900 seconds in hours and minutes give 300 / 60 = 5, so "1h 5m";
  // 3659 give 0, so "1h 0m", or "1h" with zeros dropped.
  const int rest = seconds % large / small;
  if (rest == 0 && zero == Zero::Dropped) return fmt::format("{}{}", seconds / large, largeSign);
  return fmt::format("{}{} {}{}", seconds / large, largeSign, rest, smallSign);
}

// Does not go over to days: 86400 gives "24h 0m" here, where Countdown gives "1d 0h".
std::string CountdownInHours(int seconds, Zero zero) {
  if (seconds < kMinuteSeconds) return fmt::format("{}s", std::max(seconds, 0));
  if (seconds < kHourSeconds) return TwoUnits(seconds, kMinuteSeconds, 'm', 1, 's', zero);
  return TwoUnits(seconds, kHourSeconds, 'h', kMinuteSeconds, 'm', zero);
}

std::string Countdown(int seconds, Zero zero) {
  if (seconds < DateTimeUtils::kDaySeconds) return CountdownInHours(seconds, zero);
  return TwoUnits(seconds, DateTimeUtils::kDaySeconds, 'd', kHourSeconds, 'h', zero);
}

}  // namespace

int DateTimeUtils::GetSecondsSinceEpochUTC() { return SecondsOf(Now()); }
int DateTimeUtils::GetSecondsSinceEpochLocal() { return SecondsOf(LocalNow()); }
int DateTimeUtils::GetSecondsSinceEpochLocalOffset(TimeSpan offset) { return SecondsOf(LocalNow() + offset); }

int DateTimeUtils::GetRemainingTimeTo(int endTime) {
  return static_cast<int>(std::max<std::int64_t>(0, (DateTime::FromUnixSeconds(endTime) - Now()).WholeSeconds()));
}

Due DateTimeUtils::DueAt(std::int64_t epochSeconds) {
  // Keeps fractions of a second. The debug offset is read once here, so a Due made earlier does
  // not follow a later change of it.
  const TimeSpan left = DateTime::FromUnixSeconds(epochSeconds) - Now();
  return Due::AtUnscaled(Time::UnscaledNow() + static_cast<double>(left.ticks) / TimeSpan::kTicksPerSecond);
}

int DateTimeUtils::GetDayUTC() { return DaysOf(Now()); }
int DateTimeUtils::GetDayLocal() { return DaysOf(LocalNow()); }
// Adds the offset itself, so it expects an unshifted device date; one taken from this clock would
// count the offset twice.
int DateTimeUtils::GetDayCountSinceEpoch(DateTime date) { return DaysOf(date + RunState<State>().offset); }
int DateTimeUtils::GetPlayedDayCount() { return GetDayLocal() - PersistenceManager::Get(kInstallDay); }
int DateTimeUtils::GetSecondsSinceDayStart() { return GetSecondsPastFromDayStart(GetSecondsSinceEpochUTC()); }
int DateTimeUtils::GetDayStartEpochUTC() { return SecondsOf(Now().Date()); }
int DateTimeUtils::GetSecondsLeftForDayEnd() { return GetSecondsLeftForDayEnd(GetSecondsSinceEpochUTC()); }

int DateTimeUtils::GetDayOfWeekUTC() { return GetDayOfWeekUTCWithOffset(0); }
int DateTimeUtils::GetDayOfWeekUTCWithOffset(int day) { return DayOfShiftedWeek(GetSecondsSinceEpochUTC(), day); }
int DateTimeUtils::GetWeekSinceEpochUTC() { return GetWeekSinceEpochUTCWithOffset(0); }

int DateTimeUtils::GetWeekSinceEpochUTCWithOffset(int day) {
  // Moving now back by `day` days makes the Monday-based count turn at the shifted start: with 2,
  // at Wednesday 00:00.
  return GetWeekSinceEpoch(GetSecondsSinceEpochUTC() - day * kDaySeconds);
}

int DateTimeUtils::GetStartSecondOfWeekUTC() { return GetStartSecondOfWeekUTCWithOffset(0); }

int DateTimeUtils::GetStartSecondOfWeekUTCWithOffset(int day) {
  return StartOfShiftedWeek(GetSecondsSinceEpochUTC(), day);
}

int DateTimeUtils::GetRemainingSecondsToDayEndWithOffset(int day, int offsetDay) {
  const int now = GetSecondsSinceEpochUTC();
  // On Thursday 10:00 with day 6 and no offset: -(3 * 86400 + 36000) + 604800 = 309600, or 3 days
  // 14 hours. Negative once the given day is over.
  return StartOfShiftedWeek(now, offsetDay) - now + (day + 1) * kDaySeconds;
}

int DateTimeUtils::GetSecondsLeftUntilEndOfWeek() { return GetRemainingSecondsToDayEndWithOffset(6, 0); }
// Exclusive: the first second of the next week, whereas GetEndOfMonthTimeStamp gives the last
// second inside the month.
int DateTimeUtils::GetEndOfWeekTimestamp() { return GetStartSecondOfWeekUTC() + kWeekSeconds; }

int DateTimeUtils::GetEndOfMonthTimeStamp(int monthOffset) {
  const DateTime now = Now();
  // Month() runs from 1, so this zero-based index already names the following month. In December
  // of year Y it is Y * 12 + 12, which splits into year Y + 1, month 1; one second before that is
  // the end.
  const int monthAfter = now.Year() * 12 + now.Month() + monthOffset;  // Counted from 0.
  return SecondsOf(DateTime::FromDate(monthAfter / 12, monthAfter % 12 + 1, 1)) - 1;
}

DateTime DateTimeUtils::GetDateTimeFromSeconds(int seconds) { return DateTime::FromUnixSeconds(seconds); }
int DateTimeUtils::GetDayOfWeek(int timestamp) { return DayOfShiftedWeek(timestamp, 0); }
int DateTimeUtils::GetWeekSinceEpoch(int time) { return (time - kFirstMonday) / kWeekSeconds; }

int DateTimeUtils::GetSecondsPastFromDayStart(int timestamp) {
  return static_cast<int>(DateTime::FromUnixSeconds(timestamp).TimeOfDay().WholeSeconds());
}

int DateTimeUtils::GetSecondsLeftForDayEnd(int timestamp) {
  // Runs from 86400 at midnight down to 1, never 0.
  return kDaySeconds - GetSecondsPastFromDayStart(timestamp);
}

std::string DateTimeUtils::GetSecondsString(int secondsLeft) { return Countdown(secondsLeft, Zero::Dropped); }

std::string DateTimeUtils::GetUntilEndOfWeekString() {
  const int seconds = GetSecondsLeftUntilEndOfWeek();
  return seconds > 0 ? Countdown(seconds, Zero::Shown) : "Time is Over!";
}

std::string DateTimeUtils::GetUntilEndOfDayString() {
  const TimeSpan left = TimeSpan::FromDays(1) - Now().TimeOfDay();
  return CountdownInHours(static_cast<int>(left.WholeSeconds()), Zero::Shown);
}

std::string DateTimeUtils::GetSecondsStringWithColons(int secondsLeft) {
  const int seconds = std::max(secondsLeft, 0);
  // Minutes do not roll over into hours: 3725 gives "62:05".
  return fmt::format("{:02}:{:02}", seconds / kMinuteSeconds, seconds % kMinuteSeconds);
}

void DateTimeUtils::SetTimeDayOffset(int days) { RunState<State>().entered.days = days; }
void DateTimeUtils::SetTimeHourOffset(int hours) { RunState<State>().entered.hours = hours; }
void DateTimeUtils::SetTimeMinutesOffset(int minutes) { RunState<State>().entered.minutes = minutes; }

void DateTimeUtils::AddTimeSpan() {
  State& state = RunState<State>();
  // Taking the entry also clears it, so a second call adds nothing until something new is entered.
  const auto [days, hours, minutes] = std::exchange(state.entered, {});
  state.offset += TimeSpan::FromDays(days) + TimeSpan::FromHours(hours) + TimeSpan::FromMinutes(minutes);
  PersistenceManager::Set(kTimeOffset, static_cast<int>(state.offset.WholeSeconds()));
}

// `offset` is given explicitly because a plain State{} would load the stored one again. The stored
// value stays until the next AddTimeSpan overwrites it.
void DateTimeUtils::ResetTimeSpan() { RunState<State>() = {.offset = {}, .entered = {}}; }

std::string DateTimeUtils::GetUtcTimeOffsetText() {
  const TimeSpan offset = RunState<State>().offset;
  return fmt::format("{}::{}::{}", offset.Days(), offset.Hours(), offset.Minutes());
}

std::string DateTimeUtils::GetUtcTimeText() { return Now().ToString(); }

}  // namespace lark::inline framework
