#pragma once

#include <memory>

#include "framework/analytics/analytics_platform.h"

namespace lark::inline framework {

// The core behind AnalyticsManager. It builds the backend's envelope for each event and hands the event to every
// platform, in the order they were added. Its initializer item starts the attribution SDK, so that waits for consent.
class Analytics {
 public:
  // Start-up hook.
  static void InitInternal();
  // A second platform of the same class is ignored.
  static void AddPlatform(std::shared_ptr<IAnalyticsPlatform> platform);

  // Sent from here, an event has neither the user identifier nor any gathered value. A platform's exception reaches
  // the caller.
  static void SendEvent(const std::string& eventName, const Parameters& parameters = {});
  static void SendEvent(const std::string& eventName, const Parameters& parameters, const Parameters& customParameters);
  static void SendFTUEEvent(const std::string& step, int index);

  // These go to every platform.
  static void SetUserId(const std::string& id);
  static void DeleteAnalyticsData();
  static void OnExceptionCaught(const qlogger::ExceptionInfo& exception);

  // The local time of the first call ever.
  static DateTime GetInstallDate();
};

}  // namespace lark::inline framework
