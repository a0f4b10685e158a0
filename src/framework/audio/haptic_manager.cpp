/*
 * Turns a haptic kind into durations with matching strengths and hands them to the platform's
 * vibrator. A call passes the player's switch, the None check and the hardware check before a
 * pattern is built. The switch is read from storage on each call, so a change takes effect at
 * once.
 */
#include "framework/audio/haptic_manager.h"

#include "framework/persistence/persistence_manager.h"
#include "platform/vibrator.h"

namespace lark::inline framework {
namespace {

const PersistedItem<bool> kHapticsEnabled{"HapticsEnabled", true};
constexpr int kFirstLevelWithAmplitudes = 26;
constexpr int kDefaultAmplitude = -1;

// Both lists run in parallel. Success waits 0, pulses 40 at strength 80, pauses 60, then pulses 40
// at strength 150.
platform::Vibration VibrationOf(HapticType type) {
  switch (type) {
    case HapticType::Low_Intensity:
      return {{20}, {40}};
    case HapticType::High_Intensity:
      return {{80}, {255}};
    case HapticType::Medium_Intensity:
      return {{60}, {160}};
    case HapticType::Selection:
      return {{15}, {30}};
    case HapticType::Success:
      return {{0, 40, 60, 40}, {0, 80, 0, 150}};
    case HapticType::Warning:
      return {{0, 50, 50, 100}, {0, 200, 0, 150}};
    case HapticType::Failure:
      return {{0, 50, 50, 50, 50, 100}, {0, 200, 0, 200, 0, 255}};
    case HapticType::Rigid:
      return {{30}, {200}};
    case HapticType::Soft:
      return {{60}, {60}};
    default:
      return {{50}, {kDefaultAmplitude}};
  }
}

}  // namespace

void HapticManager::Play(HapticType type) {
  if (!IsEnabled() || type == HapticType::None || !IsSupported()) return;
  platform::Vibration vibration = VibrationOf(type);
  // Older systems get the durations alone, since amplitude control came with Android API level 26.
  if (platform::Vibrator().ApiLevel() < kFirstLevelWithAmplitudes) vibration.amplitudes.clear();
  platform::Vibrator().Vibrate(vibration);
}

bool HapticManager::IsSupported() { return platform::Vibrator().HasVibrator(); }
bool HapticManager::IsEnabled() { return PersistenceManager::Get(kHapticsEnabled); }
void HapticManager::SetEnabled(bool enabled) { PersistenceManager::Set(kHapticsEnabled, enabled); }

}  // namespace lark::inline framework
