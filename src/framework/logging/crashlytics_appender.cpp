/*
 * Sends entries that reach minLevel and carry an exception to the crash reporter, the text first
 * as a breadcrumb and then the exception.
 */
#include "framework/logging/crashlytics_appender.h"

#include "framework/logging/kivo_log_handler.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "platform/crash_reporters.h"
#include "qlogger/text.h"

namespace lark::inline framework {

void CrashlyticsAppender::Append(const qlogger::LogEntry& entry) {
  if (entry.level < minLevel || !entry.exception) return;
  // The entry is captured by value because the lambda may run after Append has returned.
  KIVOMainThreadDispatcher::ExecuteNowOrOnMainThread([entry] {
    AttachContext(entry);
    KivoLogHandler::LogException(*entry.exception);
  });
}

void CrashlyticsAppender::AttachContext(const qlogger::LogEntry& entry) {
  std::string text = entry.message;
  if (!entry.context.empty()) text += " | context=" + entry.context;
  if (!entry.callerInfo.empty()) text += " | caller=" + entry.callerInfo;
  if (!entry.parameters.empty()) text += " | " + qlogger::FormatParameters(entry.parameters);
  // The mark is added after the cut, so a shortened text can exceed kMaxBreadcrumbLength.
  if (qlogger::TruncateUtf8(text, kMaxBreadcrumbLength) > 0) text += "…(truncated)";
  if (!text.empty()) platform::CrashReporter().Log(text);
}

}  // namespace lark::inline framework
