/*
 * Stands in for a notification service by keeping the permission, channels and scheduled
 * notifications in memory, where scripts can change the permission and reports show what is
 * scheduled. While failing is set, scheduling and cancelling throw.
 */
#include "platform/desktop/desktop_notifications.h"

#include "engine/core/error.h"

namespace lark::platform {

void DesktopNotifications::RequestPermission() {
  ++permissionRequests;
  // The answer is put off through Later and grants is read only then, so a change made in between
  // still counts.
  Later([this] { permission = grants; });
}

void DesktopNotifications::Schedule(const Notification& notification) {
  RequireWorking();
  Require(channels.contains(notification.channelId), "No notification channel \"{}\"", notification.channelId);
  // A second notification with the same id replaces the first.
  scheduled[notification.id] = notification;
}

void DesktopNotifications::Cancel(int id) {
  RequireWorking();
  scheduled.erase(id);
}

void DesktopNotifications::CancelAll() {
  RequireWorking();
  scheduled.clear();
}

void DesktopNotifications::RequireWorking() const { Require(!failing, "The notification service is unavailable"); }

void DesktopNotifications::Script(ScriptKeys& keys) {
  keys.Read("permission", permission);
  keys.Read("grants", grants);
  keys.Read("failing", failing);
}

Json DesktopNotifications::Report() {
  Json list = Json::array();
  for (const auto& [id, each] : scheduled) {
    list.push_back({{"id", id}, {"title", each.title}, {"text", each.text}, {"local_time", each.fireTime.ToString()}});
  }
  return {{"permission", permission}, {"permission_requests", permissionRequests}, {"scheduled", list}};
}

}  // namespace lark::platform
