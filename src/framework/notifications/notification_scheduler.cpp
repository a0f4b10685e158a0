/*
 * Ties reminders to focus: losing it collects them from listeners into one list and schedules each
 * through NotificationHelper, and gaining it cancels them all.
 */
#include "framework/notifications/notification_scheduler.h"

#include "engine/core/app_run.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/notifications/notification_helper.h"

namespace lark::inline framework {
namespace {

struct State {
  Event<std::vector<NotificationContent>&> onNotificationScheduleTriggered;
};

void ScheduleAll() {
  // Until authorization is finished, listeners are not even asked for reminders.
  if (!NotificationHelper::AuthorizationFinished()) return;
  std::vector<NotificationContent> contents;
  NotificationScheduler::OnNotificationScheduleTriggered().RaiseGuarded(contents);
  // Ids restart at 1 on each pause, so three reminders get 1, 2 and 3 in list order.
  int id = 0;
  for (const NotificationContent& content : contents) {
    NotificationHelper::ScheduleNotification(++id, content.title, content.description, content.delay);
  }
}

}  // namespace

void NotificationScheduler::Setup() {
  FocusHelper::OnFocusLost().Subscribe(&ScheduleAll);
  FocusHelper::OnFocusGained().Subscribe(&NotificationHelper::CancelAllNotifications);
}

Event<std::vector<NotificationContent>&>& NotificationScheduler::OnNotificationScheduleTriggered() {
  return RunState<State>().onNotificationScheduleTriggered;
}

}  // namespace lark::inline framework
