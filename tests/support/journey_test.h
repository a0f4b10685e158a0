#pragma once

#include <gtest/gtest.h>

#include "tools/drive/driver.h"

namespace lark::test {

// The whole game on a fresh device, not yet launched. The fixture is the driver, so a test reads as a script:
//
//   Launch();  Settle();  Tap("Menu/Play");  EXPECT_TRUE(Shows("Level 5"));
//
// Between commands a test may also call the running game's modules. An Error in the log that it does not take fails it.
class JourneyTest : public ::testing::Test, public tools::Driver {
 protected:
  explicit JourneyTest(tools::DriverOptions options = {}) : Driver(std::move(options)) {}
  void TearDown() override;

  // Waits until a touch would reach the button, and taps it.
  void TapWhenReady(std::string_view button);
  // The parameters of each analytics event of that name since the last ask; the other events are dropped.
  std::vector<Json> TakeEventsNamed(std::string_view name);
  // Draws the frame to $GRIDLARK_SHOTS/<name>.png when that variable is set: a way to look at what a test sees.
  void Snapshot(std::string_view name);
  // The texts in view that the notice of unsaved progress lies over; none while it is hidden.
  static std::vector<std::string> TextsUnderTheUnsavedNotice();
};

}  // namespace lark::test
