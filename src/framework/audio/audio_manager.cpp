/*
 * Plays clips on pooled audio sources, with one pool for each pair of play type and lifetime. A
 * request finds its clip by name, takes the pool for the lifetime and starts an idle source in it.
 * Scene loads and level events drive the music through the same path, choosing pieces from
 * kMusicItems. The pools, the clip cache and the events share one run-wide State, while the two
 * switches are kept by PersistenceManager and are asked before anything starts.
 */
#include "framework/audio/audio_manager.h"

#include <map>

#include "engine/audio/audio_source.h"
#include "engine/core/app_run.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/audio/audio_switches.h"
#include "framework/audio/haptic_manager.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kivo_button.h"

namespace lark::inline framework {
namespace {

constexpr float kFadeSeconds = 0.1f;

// Loudness is set in the recipes, so every clip plays at full volume.
struct MusicItem {
  const char* clip;
  AudioLifetime lifetime;
  std::optional<GameType> gameType;  // none: all of them
  // False keeps a piece out of the starts by group; PlayAllMusics starts it all the same.
  bool autoPlay = true;
};

constexpr MusicItem kMusicItems[] = {
    {"TownAmbience", AudioLifetime::Session},
    {"MenuMusic", AudioLifetime::Saga},
    {.clip = "LimitedTimeOfferMusic", .lifetime = AudioLifetime::Saga, .autoPlay = false},
    {"GameMusic", AudioLifetime::Gameplay, GameType::Normal},
    {"SurvivorMusic", AudioLifetime::Gameplay, GameType::SurvivorMode},
};

// Sources on one node, which goes with its scene. It grows only when all of them are busy.
struct Pool {
  // The node may already be gone with its scene, and the list is then empty. A source that is
  // fading out still counts as playing.
  std::vector<AudioSource*> Playing() const {
    std::vector<AudioSource*> sources = node ? node->FindAllInChildren<AudioSource>() : std::vector<AudioSource*>();
    std::erase_if(sources, [](const AudioSource* source) { return !source->IsPlaying(); });
    return sources;
  }

  AudioPlayType type;
  AudioLifetime lifetime;
  Ref<Node> node;
};

struct State {
  // An empty entry records that a clip was not found, so it is not looked for again. Map entries
  // stay in place as others are added, which keeps the references that FindClip hands out valid.
  std::map<std::string, std::optional<AudioClip>, std::less<>> clips;  // by name, as read the first time
  std::vector<Pool> pools;                                             // oldest first
  bool isSessionSet = false;
  Event<> onSoundOn;
  Event<> onSoundOff;
  Event<bool> onMusicEnableChange;
};

// Scenes other than the game and the menu count as Session, so sounds started there go to the
// persistent node.
AudioLifetime LifetimeOf(SceneType scene) {
  if (scene == SceneType::Game) return AudioLifetime::Gameplay;
  return scene == SceneType::Menu ? AudioLifetime::Saga : AudioLifetime::Session;
}

AudioLifetime CurrentLifetime() { return LifetimeOf(SceneHandler::GetCurrentScene()); }

const std::optional<AudioClip>& ClipOf(AudioType type) { return AudioManager::FindClip(EnumName(type)); }

// A piece of music that the game names must be there.
const AudioClip& MusicClip(std::string_view name) {
  const std::optional<AudioClip>& clip = AudioManager::FindClip(name);
  Require(clip, "There is no sound {}", name);
  return *clip;
}

// Drops the pools whose node is gone, then finds or makes the one asked for. The reference holds
// only until the next call, since erasing or adding can move the vector's elements.
const Pool& PoolOf(AudioPlayType type, AudioLifetime lifetime) {
  std::vector<Pool>& pools = RunState<State>().pools;
  std::erase_if(pools, [](const Pool& pool) { return !pool.node; });
  for (const Pool& pool : pools) {
    if (pool.type == type && pool.lifetime == lifetime) return pool;
  }
  Node& parent = lifetime == AudioLifetime::Session ? Scene::Persistent() : Scene::Root();
  return pools.emplace_back(type, lifetime, parent.AddChild(EnumName(type) + EnumName(lifetime)));
}

void PlayIn(const Pool& pool, const AudioClip& clip, float pitch, bool loop) {
  const std::vector<AudioSource*> sources = pool.node->FindAllInChildren<AudioSource>();
  const auto idle = std::ranges::find(sources, false, &AudioSource::IsPlaying);
  AudioSource& source = idle != sources.end() ? **idle : pool.node->Add<AudioSource>();
  // This must come before the volume is set: a fade still running would go on lowering it, and its
  // end would stop the new clip.
  Tweens::Kill(source);  // a fade of what it played before
  source.clip = clip;
  source.volume = 1;
  source.pitch = pitch;
  source.loop = loop;
  source.Play();
}

// A piece never plays over itself.
void StartMusic(const AudioClip& clip, AudioLifetime lifetime) {
  if (!AudioManager::IsMusicOn()) return;
  const Pool& pool = PoolOf(AudioPlayType::Music, lifetime);
  // A source with a running tween is on its way out and does not count. Music asked for again
  // within the 0.1 seconds of its fade therefore starts anew on another source.
  const auto playsIt = [&](AudioSource* source) { return source->clip == clip && !Tweens::IsTweening(source); };
  if (std::ranges::none_of(pool.Playing(), playsIt)) PlayIn(pool, clip, 1, true);
}

// The group selects the items and the pool decides how long their sources live. An item without a
// game type matches whatever type is active. For Gameplay in SurvivorMode, GameMusic is passed
// over and SurvivorMusic starts.
void StartMusicOf(AudioLifetime group, AudioLifetime pool) {
  const GameType gameType = GameControllerData::GetActiveGameType();
  for (const MusicItem& item : kMusicItems) {
    if (item.lifetime == group && item.autoPlay && item.gameType.value_or(gameType) == gameType)
      StartMusic(MusicClip(item.clip), pool);
  }
}

// The volume is left at 0; PlayIn sets it back to 1 when the source is used again.
void FadeOut(AudioSource& source) {
  Tween(source)
      .Value(source.volume, 0, kFadeSeconds, [&source](float volume) { source.volume = volume; })
      .Unscaled()
      .OnEnd([&source] { source.Stop(); });
}

// Each lifetime is named because StopAllAudio without one stops Session alone.
void StopEverywhere(AudioPlayType type) {
  for (const AudioLifetime lifetime : {AudioLifetime::Saga, AudioLifetime::Gameplay, AudioLifetime::Session})
    AudioManager::StopAllAudio(type, lifetime);
}

void FadeOutGameMusic() { AudioManager::StopAllAudio(AudioPlayType::Music, AudioLifetime::Gameplay, true); }

void HandleSceneLoad(SceneType scene) {
  if (scene == SceneType::Game) AudioManager::PlayGameMusics();
  if (scene != SceneType::Menu) return;
  // The first menu load of a run starts the session music, and later ones skip it. The flag is set
  // even if music is off; SetMusicOn then starts the piece when the player turns it on.
  if (!std::exchange(RunState<State>().isSessionSet, true)) AudioManager::PlaySessionMusic();
  AudioManager::PlaySagaMusics();
}

void HandleSceneUnload(SceneType scene) {
  if (scene == SceneType::Game) FadeOutGameMusic();
}

}  // namespace

void AudioManager::Init() {
  SceneHandler::OnSceneLoad().Subscribe(&HandleSceneLoad);
  SceneHandler::OnSceneUnload().Subscribe(&HandleSceneUnload);
  // Brings back the game music that the events below fade out.
  GameEventHubHelper::Register(Owner::App(), GameEventType::EndGameOfferUsed,
                               {.gather = [](auto&) { PlayGameMusics(); }});
  GameEventHubHelper::Register(
      Owner::App(), {GameEventType::LevelFail, GameEventType::OnSurvivorTimeEnd, GameEventType::LevelSuccess},
      {.gather = [](auto&) { FadeOutGameMusic(); }});
}

// The haptic call does not depend on the sound switch, which only PlayAudio asks.
void AudioManager::HearClicks() {
  kit::KivoButton::OnAnyClick().Subscribe(Owner::App(), [] {
    PlayAudio(AudioType::Button);
    HapticManager::Play(HapticType::Medium_Intensity);
  });
}

const std::optional<AudioClip>& AudioManager::FindClip(std::string_view name) {
  auto& clips = RunState<State>().clips;
  auto found = clips.find(name);
  if (found == clips.end()) found = clips.emplace(std::string(name), AudioClip::Find(name)).first;
  return found->second;
}

// ---- Effects ----

void AudioManager::PlayAudio(AudioType type, bool loop) { PlayAudio(type, 1, loop); }

// A pitch needs all three arguments: in a call with two, a number would convert to the loop flag
// of the other overload.
void AudioManager::PlayAudio(AudioType type, float pitch, bool loop) {
  // An effect refused here is dropped, not kept for later.
  if (!IsAudioOn() || SceneHandler::IsSceneLoadInProgress() || !ClipOf(type)) return;
  PlayIn(PoolOf(AudioPlayType::Audio, CurrentLifetime()), *ClipOf(type), pitch, loop);
}

// Searches the pools of both play types, oldest first, which is why StopMusic can use it as well.
// The sound is cut without a fade.
void AudioManager::StopAudio(AudioType type) {
  for (const Pool& pool : RunState<State>().pools) {
    for (AudioSource* source : pool.Playing()) {
      if (source->clip == ClipOf(type)) return source->Stop();
    }
  }
}

void AudioManager::StopAllAudio(AudioPlayType type, std::optional<AudioLifetime> lifetime, bool isFadeOut) {
  for (const Pool& pool : RunState<State>().pools) {
    if (pool.type != type || pool.lifetime != lifetime.value_or(AudioLifetime::Session)) continue;
    for (AudioSource* source : pool.Playing()) isFadeOut ? FadeOut(*source) : source->Stop();
  }
}

// ---- Music ----

void AudioManager::PlayMusic(AudioType type) {
  // A kind without a clip is passed over quietly, whereas the pieces in kMusicItems go through
  // MusicClip, which requires one.
  if (const auto& clip = ClipOf(type)) StartMusic(*clip, CurrentLifetime());
}

void AudioManager::StopAllMusic() { StopEverywhere(AudioPlayType::Music); }
void AudioManager::PlaySessionMusic() { StartMusicOf(AudioLifetime::Session, AudioLifetime::Session); }
// The sources go into the current scene's pool, not always the Saga one, so they live as long as
// that scene's lifetime says.
void AudioManager::PlaySagaMusics() { StartMusicOf(AudioLifetime::Saga, CurrentLifetime()); }
void AudioManager::PlayGameMusics() { StartMusicOf(AudioLifetime::Gameplay, CurrentLifetime()); }

// Takes no notice of autoPlay, game type or an item's own lifetime: all five pieces start together
// in the current scene's pool.
void AudioManager::PlayAllMusics() {
  for (const MusicItem& item : kMusicItems) StartMusic(MusicClip(item.clip), CurrentLifetime());
}

// ---- Switches ----

bool AudioManager::IsAudioOn() { return PersistenceManager::Get(kSoundOn); }
bool AudioManager::IsMusicOn() { return PersistenceManager::Get(kMusicOn); }

void AudioManager::SetAudioOn(bool on) {
  if (!on) {
    StopEverywhere(AudioPlayType::Audio);
    AudioManagerOld::StopAllAudio();
  }
  (on ? OnSoundOn() : OnSoundOff()).Raise();
  // Stored after the event, so a listener that asks IsAudioOn while it is raised still gets the
  // old value. The music switch is stored before its event.
  PersistenceManager::Set(kSoundOn, on);
}

void AudioManager::SetMusicOn(bool on) {
  // Must be stored first, because StartMusic asks IsMusicOn and would start nothing while the old
  // value stood.
  PersistenceManager::Set(kMusicOn, on);
  OnMusicEnableChange().Raise(on);
  if (!on) return StopAllMusic();
  // The session music starts right here, so the next menu load need not start it.
  RunState<State>().isSessionSet = true;
  PlaySessionMusic();
  // Any scene but the game gets the Saga pieces.
  SceneHandler::GetCurrentScene() == SceneType::Game ? PlayGameMusics() : PlaySagaMusics();
}

Event<>& AudioManager::OnSoundOn() { return RunState<State>().onSoundOn; }
Event<>& AudioManager::OnSoundOff() { return RunState<State>().onSoundOff; }
Event<bool>& AudioManager::OnMusicEnableChange() { return RunState<State>().onMusicEnableChange; }

}  // namespace lark::inline framework
