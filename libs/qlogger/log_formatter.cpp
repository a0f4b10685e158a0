/*
 * Builds the text of an entry piece by piece, leaving out the brackets and lines of parts that are
 * empty. It keeps no state, so threads can share one formatter.
 */
#include "qlogger/log_formatter.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace qlogger {
namespace {

// Indexed by the value of LogLevel, so the order must match the enum; a value outside it makes
// at() throw.
constexpr std::array kLevelNames{"DEBUG", "INFO", "WARNING", "ERROR"};

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Rounding down keeps the milliseconds within 0 to 999 even before 1970: -0.25 s becomes second
  // -1 and 750 ms.
  const auto wholeSeconds = floor<seconds>(time);
  const std::time_t stamp = system_clock::to_time_t(wholeSeconds);
  std::tm local{};
  localtime_r(&stamp, &local);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%03d",
                static_cast<int>(duration_cast<milliseconds>(time - wholeSeconds).count()));
  return text;
}

}  // namespace

std::string DefaultLogFormatter::Format(const LogEntry& entry) const {
  std::string line = "[" + FormatLocalTime(entry.timestamp) + "] [";
  line += kLevelNames.at(static_cast<std::size_t>(entry.level));
  line += "] ";
  if (!entry.callerInfo.empty()) line += "[" + entry.callerInfo + "] ";
  if (!entry.context.empty()) line += "[" + entry.context + "] ";
  line += entry.message;
  if (!entry.parameters.empty()) line += " {" + FormatParameters(entry.parameters) + "}";
  if (!entry.stackTrace.empty()) line += "\n" + entry.stackTrace;
  if (entry.exception) line += "\nException: " + entry.exception->ToString();
  return line;
}

}  // namespace qlogger
