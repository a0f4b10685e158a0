// The game left alone, as a window runs it: the frames with nothing due are not stepped.
#include "engine/core/time.h"
#include "engine/frame.h"
#include "platform/desktop/desktop_clock.h"
#include "support/journey_test.h"

namespace lark {
namespace {

using RestTest = test::JourneyTest;

TEST_F(RestTest, AScreenAtRestSleepsThroughItsFramesAndWakesAsIfSteppedThroughThem) {
  Launch();
  // The town arrives and stands; the consent screen over it waits for the player.
  WaitUntil([&] { return CanTap("ConsentScreen/Accept"); }, "the consent screen");
  Wait(5);
  const std::int64_t frame = Time::Frame();
  const DateTime clock = Device().Get<platform::DesktopClock>().UtcNow();
  const int stepped = Sleep(600);
  EXPECT_LT(stepped, 1200) << "a step a second for the clock's tick, or a few more";
  EXPECT_EQ(Time::Frame() - frame, 600 * 60);
  EXPECT_EQ(Device().Get<platform::DesktopClock>().UtcNow() - clock, TimeSpan::FromSeconds(600));

  Tap("ConsentScreen/Accept");
  Settle();
  ASSERT_EQ(State().scene, "Game");
  // Its tutorial's hand moves, and the level asks for every frame.
  EXPECT_EQ(Sleep(1), 60);
}

}  // namespace
}  // namespace lark
