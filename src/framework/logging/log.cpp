/*
 * Formats the arguments into one text and hands it to qlogger with the calling place and, if
 * given, the exception's details.
 */
#include "framework/logging/log.h"

#include "qlogger/logger.h"

namespace lark::inline framework {

void Log::Write(Level level, const std::exception* exception, qlogger::Caller caller, fmt::string_view format,
                fmt::format_args args) {
  // The cast below needs both enums to number their levels alike; a shifted Error stops the build.
  static_assert(static_cast<int>(Level::Error) == static_cast<int>(qlogger::LogLevel::Error));
  qlogger::LogDetails details;
  if (exception) details.exception = qlogger::ExceptionInfo::From(*exception);
  qlogger::Logger::Log(static_cast<qlogger::LogLevel>(level), fmt::vformat(format, args), std::move(details), "",
                       qlogger::Logger::FormatCallerInfo(caller));
}

}  // namespace lark::inline framework
