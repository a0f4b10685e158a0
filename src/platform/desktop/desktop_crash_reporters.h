/*
 * Imitates two crash reporting services that keep what they receive in public fields. The first
 * records from the moment it exists. The second records only between Start and EndRun, and its
 * settings double as the sign that it has started.
 */
#pragma once

#include <optional>

#include "platform/crash_reporters.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

class DesktopCrashReporter final : public CrashReporterService, public StandIn {
 public:
  void Log(const std::string& line) override { Record(breadcrumbs, line); }
  void ReportNonFatal(const std::string& description) override { Record(nonFatals, description); }
  // Holds the latest value per key, unlike the breadcrumbs and non-fatals, which are added one
  // after another.
  void SetCustomKey(const std::string& key, const std::string& value) override { customKeys[key] = value; }
  void SetUserId(const std::string& id) override { userId = id; }

  Json Report() override;

  std::vector<std::string> breadcrumbs;
  std::vector<std::string> nonFatals;
  std::map<std::string, std::string> customKeys;
  std::string userId;
};

// Script: "notify" (a text: reports it as an uncaught error).
class DesktopSecondCrashReporter final : public SecondCrashReporterService, public StandIn {
 public:
  struct ErrorReport {
    std::string description;
    ReportMetadata metadata;
  };

  void Start(Settings settings) override { _settings = std::move(settings); }
  void SetUser(const std::string& id) override { userId = id; }
  void Notify(const std::string& description) override;
  bool IsStarted() const { return _settings.has_value(); }

  // Dropping the settings also releases the app's callback, so it is not called once the run is
  // over. The user id and the reports stay.
  void EndRun(bool) override { _settings.reset(); }
  void Script(ScriptKeys& keys) override;
  Json Report() override;

  std::string userId;
  std::vector<ErrorReport> reports;

 private:
  std::optional<Settings> _settings;
};

}  // namespace lark::platform
