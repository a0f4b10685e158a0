#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace lark::inline framework {

// The game's one notification channel. Modules do not call it: they answer NotificationScheduler's event.
class NotificationHelper {
 public:
  // Start-up hook: the initializer will ask for permission, without waiting for the player's answer.
  static void AddSelf();
  static bool AuthorizationFinished();

  // None of these throws.
  static void ScheduleNotification(int id, const std::string& title, const std::string& text, TimeSpan delay);
  static void CancelNotification(int id);
  static void CancelAllNotifications();
};

}  // namespace lark::inline framework
