#pragma once

#include <functional>

#include "qlogger/log_entry.h"

namespace qlogger {

// The log of the program that hosts this library: where the console appender writes, and where the library reports
// its own troubles, since it cannot log those through itself. Standard error unless a handler is set.
class HostLog {
 public:
  struct Handler {
    std::function<void(LogLevel, const std::string&)> message;
    std::function<void(const ExceptionInfo&)> exception;
  };

  // None restores standard error. A callback left empty drops what it would get. Called on the thread that logs.
  static void SetHandler(std::optional<Handler> handler);

  static void Write(LogLevel level, const std::string& message);
  static void WriteException(const ExceptionInfo& exception);
};

}  // namespace qlogger
