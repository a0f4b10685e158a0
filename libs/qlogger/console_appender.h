#pragma once

#include "qlogger/log_appender.h"

namespace qlogger {

// Writes to the host's log, on the caller's thread.
class ConsoleAppender final : public ILogAppender {
 public:
  static constexpr std::size_t kMaxMessageLength = 8000;

  using ILogAppender::ILogAppender;
  void Append(const LogEntry& entry) override;
};

}  // namespace qlogger
