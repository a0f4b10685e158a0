/*
 * Passes messages and exceptions to a replaceable handler that all threads share, with standard
 * error as the fallback. Both writers fetch the handler through CurrentHandler and call it once
 * the mutex is free again.
 */
#include "qlogger/host_log.h"

#include <cstdio>
#include <mutex>

namespace qlogger {
namespace {

std::mutex handlerMutex;
std::optional<HostLog::Handler> installedHandler;

HostLog::Handler CurrentHandler() {
  // Handing out a copy lets a callback call SetHandler or Write itself without a deadlock.
  const std::lock_guard lock(handlerMutex);
  if (installedHandler) return *installedHandler;
  return {[](LogLevel, const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); },
          [](const ExceptionInfo& exception) { std::fprintf(stderr, "%s\n", exception.ToString().c_str()); }};
}

}  // namespace

void HostLog::SetHandler(std::optional<Handler> handler) {
  const std::lock_guard lock(handlerMutex);
  installedHandler = std::move(handler);
}

void HostLog::Write(LogLevel level, const std::string& message) {
  if (const Handler handler = CurrentHandler(); handler.message) handler.message(level, message);
}

void HostLog::WriteException(const ExceptionInfo& exception) {
  if (const Handler handler = CurrentHandler(); handler.exception) handler.exception(exception);
}

}  // namespace qlogger
