/*
 * Turns each logging call into one entry, shows it to the taps, and then hands it to the appenders
 * of the installed configuration. The taps and the configuration are process-wide, each behind its
 * own mutex. The configuration's mutex is held just long enough to copy or swap the pointer, while
 * the taps' mutex stays locked during their callbacks.
 */
#include "qlogger/logger.h"

#include <charconv>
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
  // Must come before the entry is built, which moves the exception out of the details.
  if (details.exception && stackTrace.empty()) stackTrace = details.exception->stackTrace;
  const LogEntry entry{.level = level,
                       .message = std::move(message),
                       .context = std::move(details.context),
                       .callerInfo = std::move(callerInfo),
                       .stackTrace = std::move(stackTrace),
                       .exception = std::move(details.exception),
                       .parameters = std::move(details.parameters)};
  {
    // The lock is held while the callbacks run, so a callback that logs would deadlock here. In
    // return, a tap's destructor waits until no callback is running.
    const std::lock_guard lock(tapMutex);
    for (const LogTap* tap : taps) tap->_onEntry(entry);
  }

  // The local pointer keeps the configuration alive for this call, even if another thread replaces
  // it meanwhile.
  const std::shared_ptr<LoggerConfig> config = Config();
  if (!config || level < config->globalMinLevel) return;
  for (const auto& appender : config->Appenders()) {
    // Catching inside the loop lets the remaining appenders still get the entry. The report goes
    // to the host log, as logging it here would come back to the same failing appender.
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
  // Installing the same configuration again must change nothing; going on would dispose the one
  // still in use.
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
  const std::string_view stem = FileStem(caller.file);
  const std::string_view member = caller.member == nullptr ? "" : caller.member;
  char line[16];
  const auto [lineEnd, _] = std::to_chars(line, line + sizeof line, caller.line);
  std::string info;
  info.reserve(stem.size() + member.size() + 3 + static_cast<std::size_t>(lineEnd - line));
  info.append(stem).append("::").append(member).append(":").append(line, lineEnd);
  return info;
}

std::string_view Logger::FileStem(std::string_view path) {
  // As a path's stem: the last name, less its last extension; a name that starts with its only dot, and the two
  // names of folders ("." and ".."), are their own stems. Every line logs this, so it is done without making a path.
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return name;
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

LogTap::LogTap(std::function<void(const LogEntry&)> onEntry) : _onEntry(std::move(onEntry)) {
  const std::lock_guard lock(tapMutex);
  // The list holds the bare address, which is why a tap cannot be copied and must remove itself
  // when destroyed.
  taps.push_back(this);
}

LogTap::~LogTap() {
  const std::lock_guard lock(tapMutex);
  std::erase(taps, this);
}

}  // namespace qlogger
