#pragma once

#include "qlogger/log_entry.h"

namespace lark::inline framework {

// Takes over the host's log for this app run: plain messages are dropped, exceptions go to the crash reporters. An
// error that the frame loop catches is also an Error line in the game's log.
class KivoLogHandler {
 public:
  // Start-up hook.
  static void Init();
  // A non-fatal report, and word to the analytics platforms. Main thread only; it never throws.
  static void LogException(const qlogger::ExceptionInfo& exception);
};

}  // namespace lark::inline framework
