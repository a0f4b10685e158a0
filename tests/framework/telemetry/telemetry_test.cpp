/*
 * Runs the telemetry helpers against a simulated clock, preferences and frames, then reads the
 * events they sent. Helpers that belong to start-up are registered through StartUp, which runs
 * Initializer and one frame. Saved values and configuration are therefore written first, so that
 * the helpers find them when they start.
 */
#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/frame.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/config/config_value_manager.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/startup/initializer.h"
#include "framework/telemetry/fps_counter.h"
#include "framework/telemetry/memory_tracker.h"
#include "framework/telemetry/playtime_counter.h"
#include "framework/telemetry/retention_helper.h"
#include "framework/telemetry/segmentation_helper.h"
#include "platform/desktop/desktop_attribution.h"
#include "platform/preferences.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using platform::Prefs;
using testing::ElementsAre;

class Telemetry : public test::PlatformTest {
 protected:
  void StartUp(void (*hook)()) {
    hook();
    Initializer::Initialize();
    Step();
  }
  // Takes all pending events and discards those with another prefix, so a later call cannot find
  // them.
  std::vector<std::string> TakeEventsStartingWith(std::string_view prefix) {
    std::vector<std::string> names = TakeEventNames();
    std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
    return names;
  }
};

TEST_F(Telemetry, EachRetentionDayIsReportedOnceOnItsOwnDay) {
  EXPECT_EQ(RetentionHelper::GetCohortDay(), 0) << "the configuration is asked for before the install is recorded";
  FocusHelper::Init();
  StartUp(&RetentionHelper::AddToInitializer);
  // Covers 32 days with two visits a day, yet a day is reported once. No visit is made on day 2,
  // and rt2 is not made up for later.
  for (int halfDays = 0; halfDays < 64; ++halfDays) {
    AdvanceClock(TimeSpan::FromHours(12));
    if (RetentionHelper::GetCohortDay() == 2) continue;
    Pause();
    Resume();
  }
  EXPECT_THAT(TakeEventsStartingWith("rt"), ElementsAre("rt1", "rt3", "rt4", "rt5", "rt6", "rt7", "rt14", "rt30"));
  // The attribution service is expected to get rt3 twice, unlike analytics.
  EXPECT_EQ(std::ranges::count(StandIn<platform::DesktopAttribution>().EventNames(), "rt3"), 2);
}

TEST_F(Telemetry, PlayTimeTargetsAreReportedOnceInOrder) {
  // Targets are kept in seconds and named in minutes: 1200 is already sent, 600 is overdue and
  // gives pt10 at once. With 1798 saved, 1.5 seconds do not reach 1800; 3 more do, giving pt30,
  // and the 4 whole seconds make 1802.
  Prefs().SetInt("CumulativePlaytimeInSeconds", 1798);
  Prefs().SetString("SendPlaytimeEvents", "[1200]");
  StartUp(&PlaytimeCounter::AddToInitializer);
  StepSeconds(1.5f);
  EXPECT_THAT(TakeEventsStartingWith("pt"), ElementsAre("pt10"));
  StepSeconds(3);
  EXPECT_THAT(TakeEventsStartingWith("pt"), ElementsAre("pt30"));
  EXPECT_EQ(Prefs().GetInt("CumulativePlaytimeInSeconds"), 1802);
  // New targets are appended in the order sent, not sorted.
  EXPECT_EQ(Prefs().GetString("SendPlaytimeEvents"), "[1200,600,1800]");
}

TEST_F(Telemetry, SegmentsAreStoredAndRideOnEveryEvent) {
  SegmentationHelper::Init();
  // Joins both forms of the segments found on an event. The comma before the space belongs to
  // segment_data itself.
  const auto report = [&] {
    AnalyticsManager::SendEvent("any");
    const Json event = TakeEvents().back();
    return event.at("parameters").at("segment_data").get<std::string>() + " " +
           event.at("custom_parameters").at("segment_IAP").get<std::string>();
  };
  EXPECT_EQ(report(), "0,0,-1, NonPayer");

  SegmentationHelper::UpdateSegmentGroupData(SegmentGroup::IAP, PlayerSegment::Payer, 25, 1000);
  EXPECT_EQ(Prefs().GetString("PlayerSegmentData"),
            R"({"Segments":{"IAP":[{"Segment":3,"Level":25,"StartTime":1000}]}})");
  // The stored number and the reported one differ: a payer is saved as 3 but reported as 1.
  EXPECT_EQ(report(), "1,0,-1, Payer");
  SegmentationHelper::BecomeNonPayer();
  EXPECT_EQ(report(), "0,0,-1, NonPayer");
  // A change adds an entry and keeps the earlier one; the newest decides what is reported.
  EXPECT_EQ(Json::parse(Prefs().GetString("PlayerSegmentData"))["Segments"]["IAP"].size(), 2);

  // Bad parts are dropped one by one instead of rejecting the record. In the last case the unknown
  // keys, the textual level and the numeric WinStreak are ignored, and the payer entry still
  // counts.
  const std::pair<const char*, const char*> damaged[] = {
      {"{", "0,0,-1, NonPayer"},
      {R"({"Segments":null})", "0,0,-1, NonPayer"},
      {R"({"Segments":{"IAP":[],"WinStreak":[{"Segment":3}]}})", "0,-1,-1, NonPayer"},
      {R"({"X":1,"Segments":{"Y":2,"IAP":[{"Segment":3,"Level":"a"}],"WinStreak":7}})", "1,0,-1, Payer"},
  };
  for (const auto& [text, expected] : damaged) {
    Prefs().SetString("PlayerSegmentData", text);
    EXPECT_EQ(report(), expected) << text;
  }
}

TEST_F(Telemetry, FrameRatesAreThoseOfTheSceneJustLeft) {
  // Without any frame both rates are 0, with no division by an empty time.
  EXPECT_EQ(FpsCounter().Data().averageFps, 0);
  EXPECT_EQ(FpsCounter().Data().minimumFps, 0);

  MemoryTracker::Init();
  SceneMemoryTracker::Init();
  const auto report = [] {
    Parameters data = MemoryTracker::GetMemoryData();
    SceneMemoryTracker::GetSceneMemoryData(data);
    return fmt::format("{} {} {}", data.At("prev_active_screen_count").ToString(), data.At("average_fps").ToString(),
                       data.At("minimum_fps").ToString());
  };
  EXPECT_EQ(report(), "-1 -1 -1");
  SceneHandler::OnSceneLoad().Raise(SceneType::Menu);
  // With frames of 1/60 second, 45 of them take 0.75 seconds and the slow one 0.25. That makes 46
  // frames in one second, and a minimum of 1 / 0.25 = 4. The ten frames of the next scene must not
  // change the result.
  Step(45);
  StepFrame(0.25f);
  SceneHandler::OnSceneUnload().Raise(SceneType::Menu);
  SceneHandler::OnSceneLoad().Raise(SceneType::Game);
  Step(10);
  EXPECT_EQ(report(), "0 46 4");
}

TEST_F(Telemetry, LowMemoryIsReportedOnlyWhenConfigured) {
  for (const bool enabled : {false, true}) {
    // Starts each pass as a new run, so the subscription and setting of the first cannot reach the
    // second.
    Relaunch();
    ConfigValueManager::Initialize(std::vector<ConfigParameter>{{"MemoryAnalyticsEnabled", fmt::to_string(enabled)}});
    StartUp(&MemoryTracker::Init);
    Application::OnLowMemory().Raise();
    EXPECT_EQ(TakeEventsStartingWith("low_memory").size(), enabled ? 1 : 0);
  }
}

}  // namespace
}  // namespace lark
