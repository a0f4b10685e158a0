/*
 * Fills the scheduler's list with evening reminders for fourteen days, today included. Each
 * evening is first offered to the subscribers, and the built-in text is used only if they add
 * nothing. That text follows the count of played days, so each evening moves one text along.
 */
#include "framework/notifications/daily_reminder_helper.h"

#include <array>

#include "framework/time/date_time_utils.h"
#include "platform/clock.h"

namespace lark::inline framework {
namespace {

constexpr int kDayCount = 14;
constexpr int kHour = 20;
// Someone who has just played needs no reminder this evening.
constexpr int kMinimumNoticeSeconds = 2 * 3600;

constexpr const char* kTitle = "Gridlark!";
constexpr std::array kTexts{
    "WHAAT! I am stuck in traffic! Help me NOW!",
    "HEY!! Ready to Rescue Drivers from Gridlock? Play Gridlark Now!",
    "Get Your Daily Dose of Brain Exercise! ♛ Clear the Roads and Earn Your Crown.",
    "Your daily dose of relaxation! Untangle traffic and unwind your mind.",
    "Get Your Daily Dose of Brain Exercise! ♛ Clear the Roads and Earn Your Crown.",
    "Your daily dose of relaxation! Untangle traffic and unwind your mind.",
    "Levels are not going to beat themselves. Come & help the drivers!",
};

struct State {
  Event<std::vector<NotificationContent>&, int, int> onDailyNotificationTriggered;
};

// The double remainder keeps the index in range for negative days too: with seven texts, 9 gives 2
// and -1 gives 6.
const char* TextForDay(int playedDay) {
  constexpr int kCount = kTexts.size();
  return kTexts[(playedDay % kCount + kCount) % kCount];
}

}  // namespace

void DailyReminderHelper::Init() {
  NotificationScheduler::OnNotificationScheduleTriggered().Subscribe(&ScheduleDailyReminderNotification);
}

void DailyReminderHelper::ScheduleDailyReminderNotification(std::vector<NotificationContent>& contents) {
  const DateTime now = platform::Clock().LocalNow();
  const int startDay = DateTimeUtils::GetPlayedDayCount();
  for (int day = 0; day < kDayCount; ++day) {
    // Counted from local midnight, so day 1 means tomorrow at 20:00 however late it is now.
    const DateTime evening = now.Date() + TimeSpan::FromDays(day) + TimeSpan::FromHours(kHour);
    const auto seconds = static_cast<int>((evening - now).WholeSeconds());
    // At 18:30 the evening is 5400 seconds away, less than 7200, and today is skipped; at 17:00 it
    // is 10800 and today stays. An evening already past gives a negative number and is skipped as
    // well.
    if (day == 0 && seconds < kMinimumNoticeSeconds) continue;

    // A fresh list for each day keeps one evening's additions out of the next.
    std::vector<NotificationContent> ofTheDay;
    OnDailyNotificationTriggered().RaiseGuarded(ofTheDay, day, kHour);
    if (ofTheDay.empty()) ofTheDay.push_back({kTitle, TextForDay(startDay + day)});
    for (const NotificationContent& content : ofTheDay) {
      contents.push_back({content.title, content.description, TimeSpan::FromSeconds(seconds)});
    }
  }
}

Event<std::vector<NotificationContent>&, int, int>& DailyReminderHelper::OnDailyNotificationTriggered() {
  return RunState<State>().onDailyNotificationTriggered;
}

}  // namespace lark::inline framework
