#pragma once

#include <memory>

#include "qlogger/log_formatter.h"

namespace qlogger {

// A destination for log entries. Append may be called from any thread, so set the formatter and the threshold before
// the appender is in use.
class ILogAppender {
 public:
  explicit ILogAppender(std::shared_ptr<const ILogFormatter> formatter = {}, LogLevel minLevel = LogLevel::Debug)
      : formatter(formatter ? std::move(formatter) : std::make_shared<DefaultLogFormatter>()), minLevel(minLevel) {}
  virtual ~ILogAppender() = default;

  virtual void Append(const LogEntry& entry) = 0;
  virtual void Flush() {}
  // Releases what the appender holds. Another thread may still call Append afterwards.
  virtual void Dispose() {}

  std::shared_ptr<const ILogFormatter> formatter;
  LogLevel minLevel;
};

}  // namespace qlogger
