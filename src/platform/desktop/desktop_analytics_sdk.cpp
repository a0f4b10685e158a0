/*
 * Keeps logged events in memory and answers the installation requests from a few scriptable
 * fields. Answers go out through AnswerLater, including those for a failure, so callers take the
 * same path as for a success. Report turns the recorded state into JSON.
 */
#include "platform/desktop/desktop_analytics_sdk.h"

#include "engine/core/guid.h"

namespace lark::platform {

void DesktopAnalyticsSdk::LogEvent(const SdkEvent& event) {
  // An event logged while collection is off is dropped, not held back until it is on again.
  if (collectionEnabled) Record(events, event);
}

void DesktopAnalyticsSdk::ResetAnalyticsData() {
  // Clears only the events. The user id, the user properties and the installation id stay, and the
  // count lets a report tell a reset from a run that logged nothing.
  ++resetCount;
  events.clear();
}

Answer<std::string> DesktopAnalyticsSdk::GetInstallationId() {
  // A failure is answered with an empty text, and no id is made for it.
  if (installationFails) return AnswerLater(std::string());
  if (installationId.empty()) installationId = NewGuid();
  return AnswerLater(installationId);
}

Answer<bool> DesktopAnalyticsSdk::DeleteInstallation() {
  // After a deletion the next GetInstallationId makes a new id. When failure is scripted the old
  // id is kept and the answer is false.
  if (!installationFails) installationId.clear();
  return AnswerLater(!installationFails);
}

void DesktopAnalyticsSdk::Script(ScriptKeys& keys) {
  keys.Read("status", status);
  keys.Read("push_token", pushToken);
  keys.Read("installation_fails", installationFails);
}

Json DesktopAnalyticsSdk::Report() {
  Json logged = Json::array();
  for (const SdkEvent& event : events) {
    Json parameters = Json::object();
    for (const SdkParameter& each : event.parameters) {
      // The value is a variant, so the visit stores it in JSON under its own type. If two
      // parameters share a name, the later one wins.
      std::visit([&](const auto& value) { parameters[each.name] = value; }, each.value);
    }
    logged.push_back({{"name", event.name}, {"parameters", parameters}});
  }
  return {{"collection_enabled", collectionEnabled},
          {"resets", resetCount},
          {"user_id", userId},
          {"user_properties", userProperties},
          {"events", logged}};
}

}  // namespace lark::platform
