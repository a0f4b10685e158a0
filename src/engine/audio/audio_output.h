// Where sound comes out. Like drawing, it only reads: sources keep their own time, so the game runs the same with no
// output at all. The window plugs one in.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/audio_clip.h"

namespace lark::inline engine {

// One playing of a clip.
struct AudioVoice {
  std::uint64_t id;
  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  float time = 0;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Once a frame, with all that should be sounding: a new id starts, and one no longer listed stops.
  virtual void Present(std::span<const AudioVoice> voices) = 0;
  // While the app is in the background.
  virtual void SetPaused(bool paused) = 0;
};

// The default sound device; null when there is none, which is no error.
std::unique_ptr<AudioOutput> OpenAudioDevice();
// For the current app run; null for silence.
void SetAudioOutput(std::unique_ptr<AudioOutput> output);

}  // namespace lark::inline engine
