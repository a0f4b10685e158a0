/*
 * Gathers analytics events and logged errors until a caller takes them, which empties the list.
 * Errors arrive through a log tap that exists only when watching, and IsWatching tests for that
 * tap.
 */
#include "platform/desktop/desktop_inspector.h"

#include "qlogger/logger.h"

namespace lark::platform {
namespace {

constexpr std::size_t kCapacity = 20000;

}  // namespace

DesktopInspector::DesktopInspector(bool watching) {
  if (!watching) return;
  _tap = std::make_unique<qlogger::LogTap>([this](const qlogger::LogEntry& entry) {
    if (entry.level != qlogger::LogLevel::Error) return;
    // The lock lets one thread log an error while another is in TakeErrors.
    const std::lock_guard lock(_errorsMutex);
    AppendCapped(_errors, "[" + entry.callerInfo + "] " + entry.message, kCapacity);
  });
}

DesktopInspector::~DesktopInspector() = default;

Json DesktopInspector::TakeEvents() { return std::exchange(_events, {}); }

std::vector<std::string> DesktopInspector::TakeErrors() {
  const std::lock_guard lock(_errorsMutex);
  return std::exchange(_errors, {});
}

void DesktopInspector::RecordAnalyticsEvent(const Json& event) { AppendCapped(_events, event, kCapacity); }

}  // namespace lark::platform
