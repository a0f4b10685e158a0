/*
 * Brings exceptions from two sources to the crash reporters: those the host log hands over and
 * those that reach the error sink. Both end in LogException, on the main thread for the host
 * log's; the sink's path also writes a log line and notifies the second reporter. Init installs
 * both handlers.
 */
#include "framework/logging/kivo_log_handler.h"

#include "engine/core/error.h"
#include "framework/analytics/analytics.h"
#include "framework/logging/log.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "platform/crash_reporters.h"
#include "qlogger/host_log.h"

namespace lark::inline framework {
namespace {

struct State {
  ~State() { qlogger::HostLog::SetHandler(std::nullopt); }
};

void HandleUncaught(const std::exception& error) {
  const auto exception = qlogger::ExceptionInfo::From(error);
  // Not attached to the line, or the crash-report appender would forward it as well.
  Log::Error("Uncaught {}", exception.ToString());
  // While the run is ending, the log line above is all that happens.
  if (AppRun::IsEnding()) return;
  KivoLogHandler::LogException(exception);
  platform::SecondCrashReporter().Notify(exception.ToString());
}

void HandleHostException(const qlogger::ExceptionInfo& exception) {
  KIVOMainThreadDispatcher::ExecuteNowOrOnMainThread([exception] { KivoLogHandler::LogException(exception); });
}

}  // namespace

void KivoLogHandler::Init() {
  // Creates the State, whose destructor takes the host log handler out again.
  RunState<State>();
  qlogger::HostLog::SetHandler(qlogger::HostLog::Handler{.message = nullptr, .exception = HandleHostException});
  SetErrorSink(HandleUncaught);
}

void KivoLogHandler::LogException(const qlogger::ExceptionInfo& exception) {
  try {
    platform::CrashReporter().ReportNonFatal(exception.ToString());
    Analytics::OnExceptionCaught(exception);
  } catch (const std::exception& error) {
    // The failure goes out as plain text, not as an exception, so it does not lead back into this
    // method.
    qlogger::HostLog::Write(
        qlogger::LogLevel::Error,
        fmt::format("Exception caught while logging exception (to avoid infinite loop):\n {}", error.what()));
  }
}

}  // namespace lark::inline framework
