/*
 * Formats each entry that reaches the minimum level, shortens a text that is too long and hands it
 * to the host's log.
 */
#include "qlogger/console_appender.h"

#include <algorithm>

#include "qlogger/host_log.h"
#include "qlogger/text.h"

namespace qlogger {

void ConsoleAppender::Append(const LogEntry& entry) {
  if (entry.level < minLevel) return;
  std::string text = formatter->Format(entry);
  if (const std::size_t cut = TruncateUtf8(text, kMaxMessageLength)) {
    text += "… (+" + std::to_string(cut) + " chars truncated, full log in logs/game.log)";
  }
  // Levels below Info go out as Info; higher ones keep theirs.
  HostLog::Write(std::max(entry.level, LogLevel::Info), text);
  if (entry.level == LogLevel::Error && entry.exception) HostLog::WriteException(*entry.exception);
}

}  // namespace qlogger
