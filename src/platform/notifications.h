#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "platform/services.h"

namespace lark::platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;
};

struct Notification {
  // Scheduling an identifier again replaces the earlier notification.
  int id = 0;
  std::string channelId;
  std::string title;
  std::string text;
  // Local time.
  DateTime fireTime;
  std::string largeIcon;
  bool autoCancel = false;
};

// The device's local notifications. Modules add theirs through NotificationScheduler. The calls may throw.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  virtual bool HasPermission() const = 0;
  // Returns without waiting for the player's answer.
  virtual void RequestPermission() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void Schedule(const Notification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
};

inline NotificationService& Notifications() { return Services::Get<NotificationService>(); }

}  // namespace lark::platform
