/*
 * Plays voices through OpenAL by matching the list given each frame, by id, against the sources it
 * holds. A clip's samples are loaded when a voice first starts it, and the buffer is shared by
 * name until the output is destroyed. OpenAudioDevice hands the device and context to the output,
 * which then owns both. The macro has to precede alext.h, which declares the pause functions only
 * when it is set.
 */
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "engine/audio/audio_output.h"

namespace lark::inline engine {
namespace {

// Makes up for what a mono sound loses by being spread over two speakers.
constexpr float kMasterGain = 1.6f;

// Without a device the sound libraries print a page of complaints, about something that is no error here.
ALCdevice* OpenQuietly() {
  // Works on the descriptor itself, since C libraries write there without passing through C++
  // streams; the copy is what brings the real one back.
  const int errors = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (errors >= 0) dup2(nowhere, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  dup2(errors, STDERR_FILENO);
  close(nowhere);
  close(errors);
  return device;
}

class OpenAlOutput final : public AudioOutput {
 public:
  OpenAlOutput(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
    alcMakeContextCurrent(context);
    alListenerf(AL_GAIN, kMasterGain);
  }

  ~OpenAlOutput() override {
    // The order matters: OpenAL will not delete a buffer that a source still uses, both calls need
    // the context current, and a context must go before its device.
    for (const auto& [id, source] : _sources) alDeleteSources(1, &source);
    for (const auto& [name, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
  }

  void Present(std::span<const AudioVoice> voices) override {
    // Ended voices give up their sources first, so that new ones in the same frame can have them.
    // An entry of 0 never got a source.
    std::erase_if(_sources, [&](const auto& entry) {
      const bool isOver = std::ranges::find(voices, entry.first, &AudioVoice::id) == voices.end();
      if (isOver && entry.second) alDeleteSources(1, &entry.second);
      return isOver;
    });
    for (const AudioVoice& voice : voices) {
      // The entry stays even if no source could be made, so such a voice is not new next frame and
      // remains silent rather than starting late.
      const auto [entry, isNew] = _sources.try_emplace(voice.id, 0);
      ALuint& source = entry->second;
      if (isNew) alGenSources(1, &source);
      if (!source) continue;  // the device has no voice to spare
      alSourcef(source, AL_GAIN, voice.volume);
      alSourcef(source, AL_PITCH, voice.pitch);
      alSourcei(source, AL_LOOPING, voice.loop);
      if (isNew) Start(source, voice);
    }
  }

  void SetPaused(bool paused) override { paused ? alcDevicePauseSOFT(_device) : alcDeviceResumeSOFT(_device); }

 private:
  void Start(ALuint source, const AudioVoice& voice) {
    // An unknown name yields 0 here, which marks a clip not loaded yet.
    ALuint& buffer = _buffers[voice.clip.Name()];
    if (!buffer) {
      const std::string samples = voice.clip.ReadSamples();
      alGenBuffers(1, &buffer);
      alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size()),
                   voice.clip.SampleRate());
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // A voice already under way, say at 1.5 seconds when the output is plugged in, joins there.
    // The offset needs the buffer attached first.
    alSourcef(source, AL_SEC_OFFSET, voice.time);
    alSourcePlay(source);
  }

  ALCdevice* _device;
  ALCcontext* _context;
  std::map<std::uint64_t, ALuint> _sources;
  std::map<std::string, ALuint> _buffers;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenAudioDevice() {
  ALCdevice* device = OpenQuietly();
  if (!device) return nullptr;
  // The sounds have no place in space, so headphones should not colour them.
  const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
  if (ALCcontext* context = alcCreateContext(device, attributes))
    return std::make_unique<OpenAlOutput>(device, context);
  alcCloseDevice(device);
  return nullptr;
}

}  // namespace lark::inline engine
