#pragma once

namespace lark::inline framework {

namespace AudioManagerLegacy {
enum class AudioType {
  RedLightAlert = 8,
  PedestrianHit = 9,
  Helicopter = 10,
  NewElementIntro = 13,
  NewSkinUnlocked = 25,
  NewSkinClaimed = 26,
  SkinPercentageHundred = 27,
  FortuneWheelClaim = 28,
  FortuneWheelSpin = 29,
};
}  // namespace AudioManagerLegacy

// The older player, with nine sounds of its own. They overlap on one source, and ring on through scene loads.
class AudioManagerOld {
 public:
  static void PlayAudio(AudioManagerLegacy::AudioType type);
  static void StopAllAudio();
  // Flips the stored switch that it shares with AudioManager, and does nothing else.
  static void ToggleSoundEnabled();
};

}  // namespace lark::inline framework
