#pragma once

#include "qlogger/log_entry.h"

namespace qlogger {

class ILogFormatter {
 public:
  virtual ~ILogFormatter() = default;
  virtual std::string Format(const LogEntry& entry) const = 0;
};

// [2024-05-01 14:03:22.517] [ERROR] [file::Member:83] [context] message {key=value}
// in local time; the stack trace and the exception follow on lines of their own.
class DefaultLogFormatter final : public ILogFormatter {
 public:
  std::string Format(const LogEntry& entry) const override;
};

}  // namespace qlogger
