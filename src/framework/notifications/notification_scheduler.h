#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"

namespace lark::inline framework {

struct NotificationContent {
  std::string title;
  std::string description;
  // From the moment of the pause.
  TimeSpan delay;
};

// Notifications exist only while the app is in the background: every pause gathers and schedules them, and every
// resume cancels them all.
class NotificationScheduler {
 public:
  // Start-up hook.
  static void Setup();
  // Append your module's reminders to the list.
  static Event<std::vector<NotificationContent>&>& OnNotificationScheduleTriggered();
};

}  // namespace lark::inline framework
