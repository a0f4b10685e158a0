/*
 * Plays the legacy sounds as one-shots on a single source, using AudioManager's clip cache and the
 * shared sound switch.
 */
#include "framework/audio/audio_manager_old.h"

#include "engine/audio/audio_source.h"
#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/audio_switches.h"

namespace lark::inline framework {
namespace {

struct State {
  Ref<AudioSource> source = Scene::Persistent().AddChild("AudioManagerOld").Add<AudioSource>();
};

}  // namespace

void AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType type) {
  if (!PersistenceManager::Get(kSoundOn)) return;
  // The enumerator's name is also the clip's name, so renaming one changes which clip is looked
  // for.
  const std::optional<AudioClip>& clip = AudioManager::FindClip(EnumName(type));
  // A missing clip is an error here, while AudioManager::PlayAudio stays silent.
  Require(clip, "There is no sound {}", EnumName(type));
  RunState<State>().source->PlayOneShot(*clip);
}

void AudioManagerOld::StopAllAudio() { RunState<State>().source->Stop(); }
void AudioManagerOld::ToggleSoundEnabled() { PersistenceManager::Set(kSoundOn, !PersistenceManager::Get(kSoundOn)); }

}  // namespace lark::inline framework
