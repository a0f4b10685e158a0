#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/task.h"
#include "platform/services.h"

namespace lark::platform {

struct SdkParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;

  bool operator==(const SdkParameter&) const = default;
};

struct SdkEvent {
  std::string name;
  std::vector<SdkParameter> parameters;
};

// The analytics SDK with its installation and push-messaging services. Game events go through AnalyticsManager.
// Answers come in a later frame.
class AnalyticsSdkService {
 public:
  static constexpr const char* kAvailable = "Available";

  virtual ~AnalyticsSdkService() = default;

  // kAvailable, or the name of what is wrong.
  virtual Answer<std::string> CheckDependencies() = 0;
  virtual void LogEvent(const SdkEvent& event) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void ResetAnalyticsData() = 0;

  // Empty when the request failed.
  virtual Answer<std::string> GetInstallationId() = 0;
  virtual Answer<std::string> GetPushToken() = 0;
  // False when it failed.
  virtual Answer<bool> DeleteInstallation() = 0;
};

inline AnalyticsSdkService& AnalyticsSdk() { return Services::Get<AnalyticsSdkService>(); }

}  // namespace lark::platform
