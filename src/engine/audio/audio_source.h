#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/scene/component.h"

namespace lark::inline engine {

// Plays a clip, in unscaled time, with or without a sound device. Disabling it or deactivating its node stops it.
class AudioSource : public Component {
 public:
  // Volume, pitch and loop may be changed while it plays.
  std::optional<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;

  // From the start.
  void Play();
  // Beside whatever it plays already.
  void PlayOneShot(const AudioClip& shot, float volumeScale = 1);
  void Stop();
  bool IsPlaying() const { return _main || !_shots.empty(); }

  // All that is sounding now, from every source.
  static std::vector<AudioVoice> Voices();
  // Called by the frame loop.
  static void StepAll();
  // Sources keep their own time, which frames left unstepped still move on; a new voice needs the next frame.
  static bool HasNewVoices();
  static void SkipFrame();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Advance(float seconds);

  std::optional<AudioVoice> _main;
  std::vector<AudioVoice> _shots;
};

}  // namespace lark::inline engine
