#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lark::inline engine {

// A length of wall time in ticks of 100 ns. (Game time is plain float seconds.)
struct TimeSpan {
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

  std::int64_t ticks = 0;

  // Exact for whole numbers; they throw when the span does not fit.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
  static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
  static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

  // The components, each with the sign of the span.
  constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

  // Truncated toward zero.
  constexpr std::int64_t WholeSeconds() const { return ticks / kTicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  constexpr double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }

  // [-][d.]hh:mm:ss[.fffffff]
  std::string ToString() const;

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr TimeSpan operator+(TimeSpan other) const { return {ticks + other.ticks}; }
  constexpr TimeSpan operator-(TimeSpan other) const { return {ticks - other.ticks}; }
  constexpr TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  constexpr TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
};

// A reading of a wall clock, in ticks since 0001-01-01 00:00, which is also its default. It carries no zone: it is UTC
// or local according to where it came from. The current time is platform::Clock().
struct DateTime {
  static constexpr std::int64_t kUnixEpochTicks = 719'162 * TimeSpan::kTicksPerDay;

  std::int64_t ticks = 0;

  static constexpr DateTime UnixEpoch() { return {kUnixEpochTicks}; }
  static DateTime FromUnixSeconds(std::int64_t seconds);
  // Throws for a day that the calendar lacks.
  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "2024-05-01", optionally with "T14:03:22", a fraction, and "Z" or "+02:00" (which is applied, giving UTC).
  static std::optional<DateTime> ParseIso(std::string_view text);

  constexpr std::int64_t UnixSeconds() const { return (*this - UnixEpoch()).WholeSeconds(); }
  int Year() const;
  int Month() const;  // 1-12
  int Day() const;    // 1-31
  constexpr int Hour() const { return TimeOfDay().Hours(); }
  constexpr int Minute() const { return TimeOfDay().Minutes(); }
  constexpr int Second() const { return TimeOfDay().Seconds(); }
  // Sunday 0 to Saturday 6.
  constexpr int DayOfWeek() const { return static_cast<int>((ticks / TimeSpan::kTicksPerDay + 1) % 7); }
  constexpr TimeSpan TimeOfDay() const { return {ticks % TimeSpan::kTicksPerDay}; }
  // 00:00 of the same day.
  constexpr DateTime Date() const { return *this - TimeOfDay(); }

  // The pattern knows yyyy, MM, dd, HH, mm, ss and fff; other characters are copied.
  std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
  // For a UTC time: "2024-05-01T14:03:22.517Z", the fraction without trailing zeros.
  std::string ToIso() const;

  constexpr auto operator<=>(const DateTime&) const = default;
  constexpr DateTime operator+(TimeSpan span) const { return {ticks + span.ticks}; }
  constexpr DateTime operator-(TimeSpan span) const { return {ticks - span.ticks}; }
  constexpr TimeSpan operator-(DateTime other) const { return {ticks - other.ticks}; }
  constexpr DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
};

}  // namespace lark::inline engine
