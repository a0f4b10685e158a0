#pragma once

#include <map>

#include "platform/desktop/stand_in.h"
#include "platform/notifications.h"

namespace lark::platform {

// Keeps what is scheduled, across runs, and shows nothing.
// Script: "permission", "grants" (the player's answer when asked), "failing".
class DesktopNotifications final : public NotificationService, public StandIn {
 public:
  bool HasPermission() const override { return permission; }
  void RequestPermission() override;
  void RegisterChannel(const NotificationChannel& channel) override { channels[channel.id] = channel; }
  void Schedule(const Notification& notification) override;
  void Cancel(int id) override;
  void CancelAll() override;

  void Script(ScriptKeys& keys) override;
  Json Report() override;

  bool permission = false;
  bool grants = true;
  bool failing = false;

  int permissionRequests = 0;
  std::map<std::string, NotificationChannel> channels;
  std::map<int, Notification> scheduled;

 private:
  void RequireWorking() const;
};

}  // namespace lark::platform
