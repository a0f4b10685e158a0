#pragma once

#include "framework/notifications/notification_scheduler.h"

namespace lark::inline framework {

// One reminder every evening for the next two weeks, with texts that take turns.
class DailyReminderHelper {
 public:
  // Start-up hook, after the first scene has loaded.
  static void Init();
  static void ScheduleDailyReminderNotification(std::vector<NotificationContent>& contents);

  // Raised for each evening. What a subscriber adds takes the place of that day's text; its delay is not used.
  static Event<std::vector<NotificationContent>&, int /*daysFromToday*/, int /*hour*/>& OnDailyNotificationTriggered();
};

}  // namespace lark::inline framework
