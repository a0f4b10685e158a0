#include "framework/audio/haptic_manager.h"

#include "platform/desktop/desktop_vibrator.h"
#include "support/platform_test.h"

namespace lark {
namespace {

using HapticTest = test::PlatformTest;

TEST_F(HapticTest, OlderDevicesGetNoAmplitudesAndUnknownKindsADefault) {
  auto& vibrator = StandIn<platform::DesktopVibrator>();
  vibrator.apiLevel = 26;
  HapticManager::Play(HapticType::Success);
  HapticManager::Play(static_cast<HapticType>(12));
  vibrator.apiLevel = 25;
  HapticManager::Play(HapticType::Success);
  // Each entry holds timings and then amplitudes. Success has both at level 26 and timings alone
  // at 25; kind 12, which is unknown, gets one pulse of 50.
  const std::vector<platform::Vibration> expected{{{0, 40, 60, 40}, {0, 80, 0, 150}}, {{50}, {-1}}, {{0, 40, 60, 40}}};
  EXPECT_EQ(vibrator.vibrations, expected);
}

TEST_F(HapticTest, StaysStillForNoneWithoutAVibratorOrOnceSwitchedOff) {
  auto& vibrator = StandIn<platform::DesktopVibrator>();
  HapticManager::Play(HapticType::None);
  vibrator.present = false;
  HapticManager::Play(HapticType::Rigid);
  EXPECT_TRUE(vibrator.vibrations.empty());
  vibrator.present = true;
  HapticManager::SetEnabled(false);
  // The switch has to hold after a relaunch too.
  Relaunch();
  HapticManager::Play(HapticType::Rigid);
  EXPECT_TRUE(StandIn<platform::DesktopVibrator>().vibrations.empty());
}

}  // namespace
}  // namespace lark
