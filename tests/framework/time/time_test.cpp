/*
 * Sets or advances a simulated clock and checks calendar arithmetic, countdown texts, debug
 * offsets, ticks, delayed calls and timer labels. Calendar values are computed from the current
 * clock, so a test fixes the time before asking. Ticks and delayed calls come from stepping
 * frames, which ties their order to the frame count.
 */
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/generic_timer.h"
#include "framework/time/routine_helper.h"
#include "framework/time/timer_helper.h"
#include "platform/desktop/desktop_clock.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using TimeBaseTest = test::PlatformTest;
using Utils = DateTimeUtils;

TEST_F(TimeBaseTest, WeeksTurnOnMondayOrOnTheShiftedDay) {
  // This Monday is also the first of a month, so one second earlier both a week and a month are
  // ending. Days count from Monday as 0, which makes that Sunday 6.
  const DateTime monday = DateTime::FromDate(2025, 12, 1);
  SetClock(monday - TimeSpan::FromSeconds(1));
  const int week = Utils::GetWeekSinceEpochUTC();
  EXPECT_EQ(Utils::GetDayOfWeekUTC(), 6);
  EXPECT_EQ(Utils::GetSecondsLeftUntilEndOfWeek(), 1);
  EXPECT_EQ(Utils::GetEndOfWeekTimestamp(), monday.UnixSeconds());
  // The end of a month is its last second, while the end of a week above is the first second of
  // the next one.
  EXPECT_EQ(Utils::GetEndOfMonthTimeStamp(0), monday.UnixSeconds() - 1);
  EXPECT_EQ(Utils::GetEndOfMonthTimeStamp(1), DateTime::FromDate(2026, 1, 1).UnixSeconds() - 1);

  SetClock(monday);
  EXPECT_EQ(Utils::GetWeekSinceEpochUTC(), week + 1);
  EXPECT_EQ(Utils::GetStartSecondOfWeekUTC(), monday.UnixSeconds());
  // Exactly on the boundary a full week and a full day remain, not zero.
  EXPECT_EQ(Utils::GetUntilEndOfWeekString(), "7d 0h");
  EXPECT_EQ(Utils::GetUntilEndOfDayString(), "24h 0m");
  // In a week that starts on Wednesday.
  EXPECT_EQ(Utils::GetWeekSinceEpochUTCWithOffset(2), week);
  // Counted from Wednesday as 0, Monday is day 5. Day 6 is Tuesday, which ends two whole days from
  // this midnight.
  EXPECT_EQ(Utils::GetDayOfWeekUTCWithOffset(2), 5);
  EXPECT_EQ(Utils::GetRemainingSecondsToDayEndWithOffset(6, 2), 2 * Utils::kDaySeconds);

  StandIn<platform::DesktopClock>().SetZone(TimeSpan::FromHours(-5));
  // Midnight in UTC is still 19:00 of the day before, five hours to the west.
  EXPECT_EQ(Utils::GetDayLocal(), Utils::GetDayUTC() - 1);
}

TEST_F(TimeBaseTest, CountdownsShowTheTwoLargestUnits) {
  // A zero unit is left out, not replaced by a smaller one: 3659 seconds are 1h 0m 59s and show as
  // "1h". Negative values show as "0s".
  const std::pair<int, const char*> kTexts[] = {{-4, "0s"},   {59, "59s"},     {60, "1m"},    {61, "1m 1s"},
                                                {3659, "1h"}, {3660, "1h 1m"}, {86400, "1d"}, {90000, "1d 1h"}};
  for (const auto& [seconds, text] : kTexts) EXPECT_EQ(Utils::GetSecondsString(seconds), text);
  EXPECT_EQ(Utils::GetSecondsStringWithColons(65), "01:05");
  // Minutes run past 59 instead of turning into hours.
  EXPECT_EQ(Utils::GetSecondsStringWithColons(6000), "100:00");
}

TEST_F(TimeBaseTest, DebugOffsetsPileUpAndOutlastAReset) {
  const int start = Utils::GetSecondsSinceEpochUTC();
  Utils::SetTimeDayOffset(1);
  // Adds what was just set to the total, so the day must not be counted again when the two minutes
  // are added.
  Utils::AddTimeSpan();
  Utils::SetTimeMinutesOffset(2);
  Utils::AddTimeSpan();
  // Clears the offset for the current run; the saved one returns after the relaunch.
  Utils::ResetTimeSpan();
  EXPECT_EQ(Utils::GetSecondsSinceEpochUTC(), start);
  Relaunch();
  EXPECT_EQ(Utils::GetSecondsSinceEpochUTC(), start + Utils::kDaySeconds + 120);
  EXPECT_EQ(Utils::GetUtcTimeOffsetText(), "1::0::2");
  EXPECT_EQ(Utils::GetRemainingTimeTo(start), 0);
}

TEST_F(TimeBaseTest, TheTickKeepsGameTimeAndSurvivesAFaultyHandler) {
  int ticks = 0;
  TimerHelper::Init();
  // A second Init must not double the ticks.
  TimerHelper::Init();
  // Throws on the second tick, when the handler below has counted one. That handler must still
  // run, so all 120 are counted and one error is logged.
  TimerHelper::RegisterToTimer(Owner::App(), [&] { Require(ticks != 1, "a faulty handler"); });
  TimerHelper::RegisterToTimer(Owner::App(), [&] { ++ticks; });
  StepSeconds(120.5f);
  EXPECT_EQ(ticks, 120);
  EXPECT_EQ(TakeErrors().size(), 1);
  // With game time stopped, no ticks come however long the frames run.
  Time::SetScale(0);
  StepSeconds(2);
  EXPECT_EQ(ticks, 120);
}

TEST_F(TimeBaseTest, LaterCallsComeOnTheirFrame) {
  std::string log;
  RoutineHelper::RegisterToTimer([&] { log += '.'; });
  RoutineHelper::DoWithFrameDelay(0, [&] { log += '0'; });
  RoutineHelper::DoWithFrameDelay(2, [&] { log += '2'; });
  // Three and a half frames are reached on the fourth, and the half keeps rounding from moving it.
  // A delay of 0 ran inside its call, before the first dot; within a frame the dot comes before
  // the delayed call.
  RoutineHelper::RunAfterDelay([&] { log += 's'; }, 3.5f * kFrameSeconds);
  Step(5);
  EXPECT_EQ(log, "0..2..s.");
}

struct EventTimer : GenericTimer {
  using GenericTimer::GenericTimer;
  // Hands out a field that the test changes between refreshes.
  Decision Decide() override { return decision; }
  Decision decision{.remainingTime = "5m"};
};

TEST_F(TimeBaseTest, AnEventTimerNamesTheStatesInWhichItShowsNoTime) {
  Text& label = AddText(AddCanvas(Scene::Root(), "Hud"), "");
  auto& timer = label.GetNode().Add<EventTimer>(label);
  // In its default state the label names the state and ignores the "5m" it was given.
  EXPECT_EQ(label.GetText(), "START");
  using enum GenericTimer::EventTimeState;
  const std::pair<GenericTimer::Decision, const char*> kLabels[] = {
      {{Active, "4m"}, "4m"}, {{Ended, "3m"}, "ENDED"}, {{Ended, "2m", true}, "2m"}};
  for (const auto& [decision, text] : kLabels) {
    timer.decision = decision;
    StepSeconds(1.1f);
    EXPECT_EQ(label.GetText(), text);
  }
}

}  // namespace
}  // namespace lark
