/*
 * Keeps the voices of the enabled sources and moves them on in unscaled time, with or without an
 * output. Play and PlayOneShot only record a voice; StepAll presents the voices before advancing
 * them, so a new one is first heard from time 0.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/roster.h"

namespace lark::inline engine {
namespace {

struct State {
  State() {
    Application::OnPause().Subscribe(Owner::App(), [this](bool paused) {
      if (output) output->SetPaused(paused);
    });
  }

  std::unique_ptr<AudioOutput> output;
  std::uint64_t lastVoiceId = 0;
  std::uint64_t lastPresentedId = 0;
};

bool IsOver(const AudioVoice& voice) { return voice.time >= voice.clip.Length(); }

}  // namespace

void SetAudioOutput(std::unique_ptr<AudioOutput> output) { RunState<State>().output = std::move(output); }

void AudioSource::Play() {
  _main.reset();
  // A replay takes a fresh id, by which the output drops the old voice and starts again.
  if (clip && IsActiveAndEnabled()) _main = AudioVoice{++RunState<State>().lastVoiceId, *clip};
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
  if (IsActiveAndEnabled()) _shots.push_back({++RunState<State>().lastVoiceId, shot, volumeScale});
}

void AudioSource::Stop() {
  _main.reset();
  _shots.clear();
}

void AudioSource::OnEnable() { Roster<AudioSource>::Join(*this); }

void AudioSource::OnDisable() {
  Roster<AudioSource>::Leave(*this);
  Stop();
}

void AudioSource::Advance(float seconds) {
  // At pitch 2 a clip is over in half its length.
  for (AudioVoice& shot : _shots) shot.time += seconds * pitch;
  std::erase_if(_shots, IsOver);
  if (!_main) return;
  _main->time += seconds * pitch;
  // Wrapping before the end check keeps a looping voice alive; once `loop` is switched off, it
  // plays out and ends.
  if (loop) _main->time = Repeat(_main->time, _main->clip.Length());
  if (IsOver(*_main)) _main.reset();
}

std::vector<AudioVoice> AudioSource::Voices() {
  std::vector<AudioVoice> voices;
  for (const AudioSource* source : Roster<AudioSource>::All()) {
    // Takes a copy, or the source's volume would be multiplied into the stored voice again every
    // frame. A shot scaled by 0.5 on a source at 0.8 sounds at 0.4.
    const auto add = [&](AudioVoice voice, bool loop) {
      voice.volume *= source->volume;
      voice.pitch = source->pitch;
      voice.loop = loop;
      voices.push_back(std::move(voice));
    };
    if (source->_main) add(*source->_main, source->loop);
    for (const AudioVoice& shot : source->_shots) add(shot, false);
  }
  return voices;
}

void AudioSource::StepAll() {
  State& state = RunState<State>();
  if (state.output) Guard([&] { state.output->Present(Voices()); });
  // Done without an output too, or HasNewVoices would stay true for good.
  state.lastPresentedId = state.lastVoiceId;
  SkipFrame();
}

bool AudioSource::HasNewVoices() {
  const State& state = RunState<State>();
  return state.lastVoiceId != state.lastPresentedId;
}

void AudioSource::SkipFrame() {
  for (AudioSource* source : Roster<AudioSource>::All()) source->Advance(Time::UnscaledDelta());
}

}  // namespace lark::inline engine
