/*
 * Plays one app run after another on a single desktop. The folder and the desktop last as long as
 * the fixture, while _run holds the present launch only. EndRun is told true for a kill and false
 * for an orderly quit, and only the latter signals the app first.
 */
#include "support/platform_test.h"

#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/frame.h"
#include "platform/desktop/desktop_clock.h"
#include "platform/desktop/desktop_inspector.h"

namespace lark::test {

PlatformTest::PlatformTest() : desktop({.dataDir = folder.Path(), .driven = true}) { Launch(); }

PlatformTest::~PlatformTest() {
  // Comes before the errors are taken, so that those logged while the run is torn down count too.
  Kill();
  for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Unexpected error: " << error;
}

void PlatformTest::Launch() {
  _run.emplace();
  desktop.BeginRun();
  Application::SignalFocus(true);
}

void PlatformTest::Quit() {
  // The signal needs a living run to hear it. After a Kill there is none, and the signal is left
  // out.
  if (_run) Application::SignalQuit();
  _run.reset();
  desktop.EndRun(false);
}

void PlatformTest::Kill() {
  _run.reset();
  desktop.EndRun(true);
}

void PlatformTest::Relaunch() {
  Quit();
  Launch();
}

void PlatformTest::Pause() {
  Application::SignalFocus(false);
  Application::SignalPause(true);
  // No StepFrame here: the desktop does its work for the end of a frame, but the game does not
  // advance.
  desktop.EndFrame();
}

void PlatformTest::Resume() {
  Application::SignalPause(false);
  Application::SignalFocus(true);
}

void PlatformTest::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    desktop.BeginFrame();
    StepFrame();
    desktop.EndFrame();
  }
}

// Rounds to whole frames, so a span shorter than half a frame steps none.
void PlatformTest::StepSeconds(float seconds) { Step(RoundToInt(seconds / kFrameSeconds)); }
void PlatformTest::SetClock(DateTime utc) { StandIn<platform::DesktopClock>().Set(utc); }
void PlatformTest::AdvanceClock(TimeSpan span) { StandIn<platform::DesktopClock>().Advance(span); }

std::vector<std::string> PlatformTest::TakeErrors() { return StandIn<platform::DesktopInspector>().TakeErrors(); }
Json PlatformTest::TakeEvents() { return StandIn<platform::DesktopInspector>().TakeEvents(); }

std::vector<std::string> PlatformTest::TakeEventNames() {
  std::vector<std::string> names;
  for (const Json& event : TakeEvents()) names.push_back(event.at("name"));
  return names;
}

}  // namespace lark::test
