/*
 * Pauses and resumes the app and reads from the desktop service what is scheduled meanwhile. A
 * pause schedules up to fourteen daily reminders and whatever subscribers add, and a resume clears
 * them again. Nothing is scheduled until Authorize has run the permission step, so the tests call
 * it before the pauses they count.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/notifications/daily_reminder_helper.h"
#include "framework/notifications/notification_helper.h"
#include "framework/startup/initializer.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_notifications.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using namespace testing;
using Contents = std::vector<NotificationContent>;

class NotificationsTest : public test::PlatformTest {
 protected:
  NotificationsTest() {
    FocusHelper::Init();
    NotificationHelper::AddSelf();
    NotificationScheduler::Setup();
    DailyReminderHelper::Init();
  }
  // Kept out of the constructor so that a test can pause before the permission step has run.
  void Authorize() {
    Initializer::Initialize();
    Step(2);
  }

  platform::DesktopNotifications& service = StandIn<platform::DesktopNotifications>();
};

TEST_F(NotificationsTest, ExistOnlyInTheBackgroundAndOnlyAfterThePermissionStep) {
  Pause();
  EXPECT_THAT(service.scheduled, IsEmpty());
  Resume();
  // A refusal does not hold the reminders back: fourteen are scheduled below, so what counts is
  // that the question was asked.
  service.grants = false;
  Authorize();
  EXPECT_EQ(service.permissionRequests, 1);

  Application::SignalFocus(false);
  EXPECT_THAT(service.scheduled, IsEmpty());
  Pause();
  EXPECT_EQ(service.scheduled.size(), 14u);
  Resume();
  EXPECT_THAT(service.scheduled, IsEmpty());

  // One failure does not stop the rest, so each of the fourteen logs its own error.
  service.failing = true;
  Pause();
  EXPECT_THAT(TakeErrors(), AllOf(SizeIs(14), Each(HasSubstr("Error scheduling notification: "))));
}

TEST_F(NotificationsTest, RemindAtEightLocalTimeUnlessThatIsNear) {
  Authorize();
  const TimeSpan zone = TimeSpan::FromHours(-7);
  StandIn<platform::DesktopClock>().SetZone(zone);
  // The sixth of January 1970 is day 5.
  const DateTime evening = DateTime::FromDate(1970, 1, 6, 20);
  // Exactly two hours ahead still counts for today; one second less, or an hour too late, moves
  // the first reminder to tomorrow and starts with that day's text.
  const std::tuple<int, int, const char*> cases[] = {
      {7200, 0, "Your daily dose"}, {7199, 1, "Levels are not"}, {-3600, 1, "Levels are not"}};
  for (const auto& [secondsAhead, firstDay, firstText] : cases) {
    // The clock takes UTC: 7200 seconds ahead is 18:00 local time, which at seven hours behind is
    // 01:00 on the seventh.
    SetClock(evening - TimeSpan::FromSeconds(secondsAhead) - zone);
    Pause();
    ASSERT_EQ(std::ssize(service.scheduled), 14 - firstDay);
    EXPECT_THAT(service.scheduled[1].text, StartsWith(firstText));
    // Texts belong to the calendar day, not to the position: id 3 from today and id 2 from
    // tomorrow both fall on the eighth.
    EXPECT_THAT(service.scheduled[3 - firstDay].text, StartsWith("WHAAT!"));
    for (const auto& [id, each] : service.scheduled) {
      EXPECT_EQ(each.fireTime, evening + TimeSpan::FromDays(firstDay + id - 1));
    }
    Resume();
  }
}

TEST_F(NotificationsTest, ModulesReplaceADaysTextOrAddTheirOwn) {
  Authorize();
  DailyReminderHelper::OnDailyNotificationTriggered().Subscribe(Owner::App(), [](Contents& list, int day, int) {
    // The entry replaces that day's text, but its delay of one second is not used, as the gap of a
    // whole day below shows.
    if (day % 2 == 1) list.push_back({"Offer", "Hurry", TimeSpan::FromSeconds(1)});
  });
  NotificationScheduler::OnNotificationScheduleTriggered().Subscribe(
      Owner::App(), [](Contents& list) { list.push_back({"Energy", "Full", TimeSpan::FromMinutes(90)}); });
  Pause();

  EXPECT_EQ(service.scheduled[1].title, "Gridlark!");
  EXPECT_EQ(service.scheduled[2].title, "Offer");
  EXPECT_EQ(service.scheduled[2].fireTime - service.scheduled[1].fireTime, TimeSpan::FromDays(1));
  // The added entry follows the fourteen days as id 15 and keeps its own delay of 90 minutes.
  EXPECT_EQ(service.scheduled[15].fireTime.ToString("HH:mm"), "11:30");
}

}  // namespace
}  // namespace lark
