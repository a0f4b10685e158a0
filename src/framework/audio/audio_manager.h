// Plays every effect and every piece of music by its kind. Music starts and stops by itself with scenes and levels;
// effects are played by whoever has something to say. Both go with the scene they were started in, except the
// session's own music.
#pragma once

#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "framework/audio/audio_type.h"

namespace lark::inline framework {

enum class AudioPlayType { Audio = 0, Music = 1 };
enum class AudioLifetime { Saga = 0, Gameplay = 1, Session = 2 };  // the menu scene, the game scene, the app run

class AudioManager {
 public:
  // Start-up hook.
  static void Init();
  // Start-up hook, before the first scene: every click of a button sounds and vibrates.
  static void HearClicks();

  // The packed clip of that name, which is looked for once a run.
  static const std::optional<AudioClip>& FindClip(std::string_view name);

  // Nothing plays while sound is off or a scene is loading, or for a kind that has no sound.
  static void PlayAudio(AudioType type, bool loop = false);
  static void PlayAudio(AudioType type, float pitch, bool loop);
  // Stops one playing of the kind, the first found.
  static void StopAudio(AudioType type);
  static void StopAllAudio(AudioPlayType type, std::optional<AudioLifetime> lifetime,
                           bool isFadeOut = false);  // none: Session

  // Loops, beside any other music, until stopped or the scene ends.
  static void PlayMusic(AudioType type);
  static void StopMusic(AudioType type) { StopAudio(type); }
  static void StopAllMusic();
  static void PlaySessionMusic();
  static void PlaySagaMusics();
  static void PlayGameMusics();
  static void PlayAllMusics();

  // The player's two switches; they persist, and take effect at once.
  static bool IsAudioOn();
  static void SetAudioOn(bool on);
  static bool IsMusicOn();
  static void SetMusicOn(bool on);
  static Event<>& OnSoundOn();
  static Event<>& OnSoundOff();
  static Event<bool>& OnMusicEnableChange();
};

// A callback that plays an effect, for clips and tweens: clip.At(0.3f, Sfx(AudioType::Confetti)).
inline Action Sfx(AudioType type) {
  return [type] { AudioManager::PlayAudio(type); };
}

}  // namespace lark::inline framework
