#pragma once

#include "qlogger/log_appender.h"

namespace lark::inline framework {

// Turns a logged error that carries an exception into a breadcrumb and a non-fatal crash report.
class CrashlyticsAppender final : public qlogger::ILogAppender {
 public:
  static constexpr std::size_t kMaxBreadcrumbLength = 1024;

  CrashlyticsAppender() : ILogAppender(nullptr, qlogger::LogLevel::Error) {}

  void Append(const qlogger::LogEntry& entry) override;

 private:
  static void AttachContext(const qlogger::LogEntry& entry);
};

}  // namespace lark::inline framework
