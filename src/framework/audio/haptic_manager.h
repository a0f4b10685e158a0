#pragma once

namespace lark::inline framework {

// The numbers are fixed.
enum class HapticType {
  None = 0,
  Low_Intensity = 1,
  High_Intensity = 2,
  Medium_Intensity = 3,
  Selection = 4,
  Success = 5,
  Warning = 6,
  Failure = 7,
  Rigid = 8,
  Soft = 9,
};

// Short vibrations by kind. Switched off, or on a device without a vibrator, nothing happens.
class HapticManager {
 public:
  static void Play(HapticType type);
  static bool IsSupported();

  // The player's switch; it persists.
  static bool IsEnabled();
  static void SetEnabled(bool enabled);
};

}  // namespace lark::inline framework
