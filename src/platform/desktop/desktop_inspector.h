#pragma once

#include <memory>
#include <mutex>

#include "platform/desktop/stand_in.h"
#include "platform/inspector.h"

namespace qlogger {
class LogTap;
}

namespace lark::platform {

// Keeps what the driver and tests ask for, across app runs. It keeps nothing in the real game.
class DesktopInspector final : public InspectorService, public StandIn {
 public:
  explicit DesktopInspector(bool watching);
  ~DesktopInspector() override;

  // Since the last ask: [{"name", "parameters", "custom_parameters"}].
  Json TakeEvents();
  // Since the last ask: "[file::Member:line] message" of each Error, whether or not the log file was open.
  std::vector<std::string> TakeErrors();

  bool IsWatching() const override { return _tap != nullptr; }
  void RecordAnalyticsEvent(const Json& event) override;

 private:
  std::vector<Json> _events;
  std::mutex _errorsMutex;
  std::vector<std::string> _errors;
  std::unique_ptr<qlogger::LogTap> _tap;
};

}  // namespace lark::platform
