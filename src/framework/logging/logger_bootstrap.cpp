/*
 * Builds the logging configuration of a run and installs it in qlogger, with a rotated file and
 * the crash-report appender. When the file cannot be opened even after its path is cleared, a
 * console appender takes its place and start-up goes on. The configuration is complete before it
 * is installed, so the first line logged reaches every appender.
 */
#include "framework/logging/logger_bootstrap.h"

#include "engine/core/application.h"
#include "framework/logging/crashlytics_appender.h"
#include "framework/logging/log.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "qlogger/console_appender.h"
#include "qlogger/file_appender.h"
#include "qlogger/logger.h"
#include "qlogger/logger_config.h"

namespace lark::inline framework {
namespace {

constexpr int kMaxFileSizeMB = 10;
constexpr int kMaxFileCount = 5;

// The library's configuration belongs to the process; this takes it out again when the run ends.
struct State {
  ~State() { qlogger::Logger::SetConfig(nullptr); }
};

}  // namespace

void LoggerBootstrap::Init() {
  SetupLogger();
  Application::OnQuit().Subscribe(&qlogger::Logger::Flush);
}

void LoggerBootstrap::SetupLogger() {
  // Creates the State, so that its destructor will run at the end of the run.
  RunState<State>();
  auto config = std::make_shared<qlogger::LoggerConfig>();
  config->globalMinLevel = qlogger::LogLevel::Info;
  // Kept until the configuration is installed, since a line logged earlier would not reach the new
  // appenders.
  std::optional<std::string> fileFailure;
  // If the appender's constructor throws, nothing has been added yet, so a second try cannot leave
  // two file appenders.
  const auto openFile = [&] {
    config->AddAppender(std::make_shared<qlogger::FileAppender>(LogFilePath(), kMaxFileSizeMB, kMaxFileCount, nullptr,
                                                                qlogger::LogLevel::Info));
  };
  try {
    openFile();
  } catch (const std::exception&) {
    // Something stands where the log belongs in the game's own folder, or the disk takes no writes.
    platform::ClearTheWayTo(platform::Folders().data, LogFilePath());
    try {
      openFile();
    } catch (const std::exception& error) {
      fileFailure = error.what();
      config->AddAppender(std::make_shared<qlogger::ConsoleAppender>(nullptr, qlogger::LogLevel::Warning));
    }
  }
  config->AddAppender(std::make_shared<CrashlyticsAppender>());
  qlogger::Logger::SetConfig(std::move(config));
  Log::Info("Logger configured for PRODUCTION");
  if (fileFailure) Log::Error("Cannot open the log file, so warnings and errors go to the console: {}", *fileFailure);
}

std::filesystem::path LoggerBootstrap::LogFilePath() { return platform::Folders().data / "logs" / "game.log"; }

}  // namespace lark::inline framework
