/*
 * Keeps the shared list of appenders under a mutex that is never held while an appender is flushed
 * or disposed, so an appender may call back into the configuration.
 */
#include "qlogger/logger_config.h"

#include <algorithm>

#include "qlogger/host_log.h"

namespace qlogger {

LoggerConfig::AppenderList LoggerConfig::Appenders() const {
  const std::lock_guard lock(_mutex);
  return _appenders;
}

void LoggerConfig::AddAppender(std::shared_ptr<ILogAppender> appender) {
  const std::lock_guard lock(_mutex);
  if (appender && std::find(_appenders.begin(), _appenders.end(), appender) == _appenders.end()) {
    _appenders.push_back(std::move(appender));
  }
}

void LoggerConfig::RemoveAppender(const std::shared_ptr<ILogAppender>& appender) {
  std::unique_lock lock(_mutex);
  // Null never gets into the list, so a null argument returns here too.
  if (std::erase(_appenders, appender) == 0) return;
  lock.unlock();
  appender->Dispose();
}

void LoggerConfig::ClearAppenders() {
  std::unique_lock lock(_mutex);
  // Emptying the list in one step means two threads clearing at once cannot dispose the same entry
  // twice.
  const AppenderList removed = std::exchange(_appenders, {});
  lock.unlock();
  for (const auto& appender : removed) {
    try {
      appender->Dispose();
    } catch (const std::exception& error) {
      HostLog::Write(LogLevel::Error, std::string("Error disposing appender: ") + error.what());
    }
  }
}

void LoggerConfig::Flush() {
  for (const auto& appender : Appenders()) appender->Flush();
}

void LoggerConfig::Dispose() {
  // Makes the destructor's call harmless after an explicit Dispose.
  if (!_disposed.exchange(true)) ClearAppenders();
}

}  // namespace qlogger
