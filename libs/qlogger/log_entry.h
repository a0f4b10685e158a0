#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qlogger {

enum class LogLevel { Debug, Info, Warning, Error };

// What is worth keeping of an exception, as a value that can cross threads.
struct ExceptionInfo {
  std::string type;
  std::string message;
  std::string stackTrace;

  static ExceptionInfo From(const std::exception& exception);
  // "type: message", then the stack trace if there is one.
  std::string ToString() const;
};

// Key-value details in the order given. A value may be absent.
using LogParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

// "a=1, b=null"
std::string FormatParameters(const LogParameters& parameters);

// One logging call. An empty text means "none".
struct LogEntry {
  std::chrono::system_clock::time_point timestamp = std::chrono::system_clock::now();
  LogLevel level = LogLevel::Debug;
  std::string message;
  std::string context;
  std::string callerInfo;
  std::string stackTrace;
  std::optional<ExceptionInfo> exception;
  LogParameters parameters;
};

}  // namespace qlogger
