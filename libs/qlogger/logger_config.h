#pragma once

#include <atomic>
#include <mutex>

#include "qlogger/log_appender.h"

namespace qlogger {

// The appenders that entries go to, and the threshold that applies to all of them. Safe to use from any thread.
class LoggerConfig {
 public:
  using AppenderList = std::vector<std::shared_ptr<ILogAppender>>;

  ~LoggerConfig() { Dispose(); }

  // A snapshot in the order added; it keeps its appenders alive while the list changes.
  AppenderList Appenders() const;
  void AddAppender(std::shared_ptr<ILogAppender> appender);
  // These two dispose what they remove.
  void RemoveAppender(const std::shared_ptr<ILogAppender>& appender);
  void ClearAppenders();

  void Flush();
  void Dispose();

  std::atomic<LogLevel> globalMinLevel = LogLevel::Debug;

 private:
  mutable std::mutex _mutex;
  AppenderList _appenders;
  std::atomic<bool> _disposed = false;
};

}  // namespace qlogger
