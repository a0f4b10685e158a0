#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "qlogger/caller.h"
#include "qlogger/log_entry.h"

namespace qlogger {

class ILogAppender;
class LoggerConfig;

// The optional parts of a logging call.
struct LogDetails {
  std::string context = {};
  std::optional<ExceptionInfo> exception = {};
  LogParameters parameters = {};
};

// The library's front. A call makes one entry and hands it to each appender of the installed configuration; without a
// configuration it does nothing. Any thread may log, and no appender's error ever reaches the caller.
class Logger {
 public:
  static void Debug(std::string message, LogDetails details = {}, Caller caller = Caller::Here());
  static void Info(std::string message, LogDetails details = {}, Caller caller = Caller::Here());
  static void Warn(std::string message, LogDetails details = {}, Caller caller = Caller::Here());
  static void Error(std::string message, LogDetails details = {}, Caller caller = Caller::Here());
  // Without a stack trace of its own, the entry takes that of its exception.
  static void Log(LogLevel level, std::string message, LogDetails details, std::string stackTrace,
                  std::string callerInfo);

  static std::shared_ptr<LoggerConfig> Config();
  // Disposes the configuration that it replaces.
  static void SetConfig(std::shared_ptr<LoggerConfig> config);
  static bool IsConfigured() { return Config() != nullptr; }
  static void Flush();

  // "file::Member:83", or empty without a file.
  static std::string FormatCallerInfo(Caller caller);
  // The file's name without its extension, as std::filesystem::path::stem gives it on this system.
  static std::string_view FileStem(std::string_view path);
};

// For tests and tools: while it lives it sees every entry, whatever configuration the program installs, or none.
// The callback runs on the thread that logs, one call at a time, and must not log.
class LogTap {
 public:
  explicit LogTap(std::function<void(const LogEntry&)> onEntry);
  ~LogTap();
  LogTap(const LogTap&) = delete;
  LogTap& operator=(const LogTap&) = delete;

 private:
  friend class Logger;
  std::function<void(const LogEntry&)> _onEntry;
};

}  // namespace qlogger
