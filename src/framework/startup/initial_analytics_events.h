#pragma once

#include "engine/core/event.h"

namespace lark::inline framework {

// The analytics events of a launch, and of every return from the background.
class InitialAnalyticsEvents {
 public:
  // Called by the loading scene.
  static void Init();

  static void SendAppLaunchEvent();
  static void SendDeviceInfo();
  static void SendSessionStartEvent();

  // Raised at the launch and at every return. The ad network's tracker listens.
  static Event<>& OnAppOpen();
};

}  // namespace lark::inline framework
