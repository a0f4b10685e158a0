#include "qlogger/logger.h"

#include <filesystem>
#include <mutex>

#include "qlogger/host_log.h"
#include "qlogger/logger_config.h"

namespace qlogger {
namespace {

std::mutex configMutex;
std::shared_ptr<LoggerConfig> installedConfig;

std::mutex tapMutex;
std::vector<const LogTap*> taps;

}  // namespace

void Logger::Debug(std::string message, LogDetails details, Caller caller) {
  Log(LogLevel::Debug, std::move(message), std::move(details), "", FormatCallerInfo(caller));
}

void Logger::Info(std::string message, LogDetails details, Caller caller) {
  Log(LogLevel::Info, std::move(message), std::move(details), "", FormatCallerInfo(caller));
}

void Logger::Warn(std::string message, LogDetails details, Caller caller) {
  Log(LogLevel::Warning, std::move(message), std::move(details), "", FormatCallerInfo(caller));
}

void Logger::Error(std::string message, LogDetails details, Caller caller) {
  Log(LogLevel::Error, std::move(message), std::move(details), "", FormatCallerInfo(caller));
}

void Logger::Log(LogLevel level, std::string message, LogDetails details, std::string stackTrace,
                 std::string callerInfo) {
  if (details.exception && stackTrace.empty()) stackTrace = details.exception->stackTrace;
  const LogEntry entry{.level = level,
                       .message = std::move(message),
                       .context = std::move(details.context),
                       .callerInfo = std::move(callerInfo),
                       .stackTrace = std::move(stackTrace),
                       .exception = std::move(details.exception),
                       .parameters = std::move(details.parameters)};
  {
    const std::lock_guard lock(tapMutex);
    for (const LogTap* tap : taps) tap->_onEntry(entry);
  }

  const std::shared_ptr<LoggerConfig> config = Config();
  if (!config || level < config->globalMinLevel) return;
  for (const auto& appender : config->Appenders()) {
    try {
      appender->Append(entry);
    } catch (const std::exception& error) {
      HostLog::Write(LogLevel::Error, std::string("Logger appender failed: ") + error.what());
    }
  }
}

std::shared_ptr<LoggerConfig> Logger::Config() {
  const std::lock_guard lock(configMutex);
  return installedConfig;
}

void Logger::SetConfig(std::shared_ptr<LoggerConfig> config) {
  std::unique_lock lock(configMutex);
  if (config == installedConfig) return;
  const std::shared_ptr<LoggerConfig> replaced = std::exchange(installedConfig, std::move(config));
  lock.unlock();  // An appender may log while it closes.
  if (replaced) replaced->Dispose();
}

void Logger::Flush() {
  if (const auto config = Config()) config->Flush();
}

std::string Logger::FormatCallerInfo(Caller caller) {
  if (caller.file == nullptr || *caller.file == '\0') return "";
  return std::filesystem::path(caller.file).stem().string() + "::" + caller.member + ":" + std::to_string(caller.line);
}

LogTap::LogTap(std::function<void(const LogEntry&)> onEntry) : _onEntry(std::move(onEntry)) {
  const std::lock_guard lock(tapMutex);
  taps.push_back(this);
}

LogTap::~LogTap() {
  const std::lock_guard lock(tapMutex);
  std::erase(taps, this);
}

}  // namespace qlogger
