/*
 * Turns the recorded crash data into JSON and decides which errors the second reporter keeps. An
 * error passes through the app's own callback before it is recorded.
 */
#include "platform/desktop/desktop_crash_reporters.h"

namespace lark::platform {
namespace {

// Each holds the whole configuration as text.
constexpr std::size_t kReportCapacity = 100;

}  // namespace

Json DesktopCrashReporter::Report() {
  return {{"user_id", userId}, {"custom_keys", customKeys}, {"breadcrumbs", breadcrumbs}, {"non_fatals", nonFatals}};
}

void DesktopSecondCrashReporter::Notify(const std::string& description) {
  // Before Start and after EndRun errors are dropped, not queued.
  if (!_settings) return;
  ErrorReport report{description, {}};
  // Without a callback the report is kept with empty metadata. With one, the callback gets the
  // metadata by reference and can add to it; if it returns false the report is discarded.
  if (!_settings->onError || _settings->onError(report.metadata)) Record(reports, std::move(report), kReportCapacity);
}

void DesktopSecondCrashReporter::Script(ScriptKeys& keys) {
  if (std::string description; keys.Read("notify", description)) Notify(description);
}

Json DesktopSecondCrashReporter::Report() {
  Json list = Json::array();
  for (const ErrorReport& each : reports) list.push_back({{"error", each.description}, {"metadata", each.metadata}});
  return {{"started", IsStarted()}, {"user_id", userId}, {"reports", list}};
}

}  // namespace lark::platform
