#include "engine/core/date_time.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace lark::inline engine {
namespace {

namespace chrono = std::chrono;

// Some 14,000 years: any date plus or minus such a span still fits in 64 bits.
constexpr double kMaxSpanSeconds = 4.5e11;
constexpr int kFractionDigits = 7;

chrono::year_month_day CalendarDay(DateTime time) {
  return chrono::sys_days(chrono::days((time.Date() - DateTime::UnixEpoch()).Days()));
}

std::optional<DateTime> TryMake(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31)) return {};
  if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return {};
  const auto date = chrono::year(year) / month / day;
  if (!date.ok()) return {};
  const std::int64_t days = chrono::sys_days(date).time_since_epoch().count();
  return DateTime::FromUnixSeconds(days * 86400 + hour * 3600 + minute * 60 + second);
}

// Reads a text from the left.
struct Scanner {
  std::string_view rest;

  bool Skip(char expected) {
    if (!rest.starts_with(expected)) return false;
    rest.remove_prefix(1);
    return true;
  }

  bool Digits(int count, int& value) {
    for (value = 0; count > 0; --count) {
      if (rest.empty() || rest.front() < '0' || rest.front() > '9') return false;
      value = value * 10 + (rest.front() - '0');
      rest.remove_prefix(1);
    }
    return true;
  }

  TimeSpan Fraction() {
    TimeSpan fraction;
    std::int64_t unit = TimeSpan::kTicksPerSecond;
    for (int digit = 0; Digits(1, digit);) fraction.ticks += digit * (unit /= 10);
    return fraction;
  }

  std::optional<TimeSpan> ZoneOffset() {
    if (rest.empty() || Skip('Z')) return TimeSpan{};
    const bool west = Skip('-');
    int hours = 0, minutes = 0;
    if (!(west || Skip('+')) || !Digits(2, hours) || !Skip(':') || !Digits(2, minutes)) return {};
    return TimeSpan::FromMinutes((west ? -1 : 1) * (hours * 60 + minutes));
  }
};

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  if (!(std::abs(seconds) <= kMaxSpanSeconds)) throw std::out_of_range(fmt::format("No span is {} s long", seconds));
  const double whole = std::trunc(seconds);
  return {static_cast<std::int64_t>(whole) * kTicksPerSecond + std::llround((seconds - whole) * kTicksPerSecond)};
}

std::string TimeSpan::ToString() const {
  if (ticks < 0) return "-" + (-*this).ToString();
  std::string text = Days() > 0 ? fmt::format("{}.", Days()) : "";
  text += fmt::format("{:02}:{:02}:{:02}", Hours(), Minutes(), Seconds());
  if (const std::int64_t fraction = ticks % kTicksPerSecond) text += fmt::format(".{:0{}}", fraction, kFractionDigits);
  return text;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  return UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
  if (const auto time = TryMake(year, month, day, hour, minute, second)) return *time;
  throw std::out_of_range(fmt::format("No such time: {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  Scanner in{text};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!(in.Digits(4, year) && in.Skip('-') && in.Digits(2, month) && in.Skip('-') && in.Digits(2, day))) return {};
  if ((in.Skip('T') || in.Skip(' ')) &&
      !(in.Digits(2, hour) && in.Skip(':') && in.Digits(2, minute) && in.Skip(':') && in.Digits(2, second))) {
    return {};
  }
  const TimeSpan fraction = in.Skip('.') ? in.Fraction() : TimeSpan{};
  const std::optional<TimeSpan> offset = in.ZoneOffset();
  const std::optional<DateTime> time = TryMake(year, month, day, hour, minute, second);
  if (!time || !offset || !in.rest.empty()) return {};
  return *time + fraction - *offset;
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(*this).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).day())); }

std::string DateTime::ToString(std::string_view pattern) const {
  using Field = std::pair<std::string_view, int>;
  const int millisecond = static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000);
  const Field fields[] = {{"yyyy", Year()}, {"MM", Month()},  {"dd", Day()},       {"HH", Hour()},
                          {"mm", Minute()}, {"ss", Second()}, {"fff", millisecond}};
  std::string text;
  while (!pattern.empty()) {
    const Field* field = std::ranges::find_if(fields, [&](const Field& f) { return pattern.starts_with(f.first); });
    if (field != std::end(fields)) {
      text += fmt::format("{:0{}}", field->second, field->first.size());
      pattern.remove_prefix(field->first.size());
    } else {
      text += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return text;
}

std::string DateTime::ToIso() const {
  std::string text = ToString("yyyy-MM-ddTHH:mm:ss");
  if (const std::int64_t fraction = ticks % TimeSpan::kTicksPerSecond) {
    text += fmt::format(".{:0{}}", fraction, kFractionDigits);
    text.erase(text.find_last_not_of('0') + 1);
  }
  return text + "Z";
}

}  // namespace lark::inline engine
