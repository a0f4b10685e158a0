/*
 * Imitates an analytics service by holding all it is told in public fields, which other desktop
 * code can read or set directly. Setters write straight into those fields, and requests are
 * answered from them with AnswerLater. The class overrides no hook for the start or end of a run,
 * so nothing here clears the record between runs; ResetAnalyticsData empties the events alone.
 */
#pragma once

#include <map>

#include "platform/analytics_sdk.h"
#include "platform/desktop/stand_in.h"

namespace lark::platform {

// Script: "status" (of the dependency check), "push_token", "installation_fails".
class DesktopAnalyticsSdk final : public AnalyticsSdkService, public StandIn {
 public:
  Answer<std::string> CheckDependencies() override { return AnswerLater(status); }
  void LogEvent(const SdkEvent& event) override;
  void SetUserId(const std::string& id) override { userId = id; }
  // Setting a property again replaces its value, and an empty value is stored like any other.
  void SetUserProperty(const std::string& name, const std::string& value) override { userProperties[name] = value; }
  void SetCollectionEnabled(bool enabled) override { collectionEnabled = enabled; }
  void ResetAnalyticsData() override;
  Answer<std::string> GetInstallationId() override;
  Answer<std::string> GetPushToken() override { return AnswerLater(pushToken); }
  Answer<bool> DeleteInstallation() override;

  void Script(ScriptKeys& keys) override;
  Json Report() override;

  std::string status = kAvailable;
  std::string pushToken = "desktop";
  bool installationFails = false;

  // Starts as true, so events logged before the first SetCollectionEnabled are recorded.
  bool collectionEnabled = true;
  int resetCount = 0;
  // Made when it is first asked for.
  std::string installationId;
  std::string userId;
  std::map<std::string, std::string> userProperties;
  std::vector<SdkEvent> events;
};

}  // namespace lark::platform
