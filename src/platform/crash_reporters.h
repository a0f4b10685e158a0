#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/services.h"

namespace lark::platform {

// The crash reporter of the analytics SDK's family.
class CrashReporterService {
 public:
  virtual ~CrashReporterService() = default;

  // A breadcrumb: the latest lines go with the next report.
  virtual void Log(const std::string& line) = 0;
  virtual void ReportNonFatal(const std::string& description) = 0;
  virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
  virtual void SetUserId(const std::string& id) = 0;
};

// By section, then by key.
using ReportMetadata = std::map<std::string, std::map<std::string, std::string>>;

// The second crash reporter. Once started, it reports every uncaught error by itself.
class SecondCrashReporterService {
 public:
  struct Settings {
    std::string releaseStage;
    // Runs before each report, and answers whether to send it.
    std::function<bool(ReportMetadata&)> onError;
  };

  virtual ~SecondCrashReporterService() = default;

  // The settings are kept until the app run ends.
  virtual void Start(Settings settings) = 0;
  virtual void SetUser(const std::string& id) = 0;
  // How an uncaught error reaches it. Does nothing before Start.
  virtual void Notify(const std::string& description) = 0;
};

inline CrashReporterService& CrashReporter() { return Services::Get<CrashReporterService>(); }
inline SecondCrashReporterService& SecondCrashReporter() { return Services::Get<SecondCrashReporterService>(); }

}  // namespace lark::platform
