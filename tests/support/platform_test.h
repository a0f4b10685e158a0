#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/app_run.h"
#include "engine/core/date_time.h"
#include "platform/desktop/desktop.h"
#include "support/temp_folder.h"

namespace lark::test {

// An app run on a driven desktop in a temporary folder, with no start-up hook run: a test calls those it needs.
// A logged Error, or an error caught by the frame loop, that the test does not take fails it.
//
//   using WalletTest = test::PlatformTest;
class PlatformTest : public ::testing::Test {
 protected:
  PlatformTest();
  ~PlatformTest() override;

  void Launch();
  void Quit();
  // Preference changes made since the last Step are lost.
  void Kill();
  // Quit, then Launch.
  void Relaunch();
  // To the background and back: focus and pause both change.
  void Pause();
  void Resume();

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // These move the wall clock alone.
  void SetClock(DateTime utc);
  void AdvanceClock(TimeSpan span);

  // Since the last ask. Each error is "[file::Member:line] message"; each event has "name", "parameters" and
  // "custom_parameters".
  std::vector<std::string> TakeErrors();
  Json TakeEvents();
  std::vector<std::string> TakeEventNames();

  // StandIn<platform::DesktopAttribution>().events
  template <typename Implementation>
  Implementation& StandIn() {
    return desktop.Get<Implementation>();
  }

  TempFolder folder;
  platform::Desktop desktop;

 private:
  std::optional<AppRun> _run;
};

}  // namespace lark::test
