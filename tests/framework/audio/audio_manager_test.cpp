/*
 * Listens to the game through AudioSource::Voices while the tests change scenes, raise level
 * events and switch sound on and off. The fixture defines two empty scenes and starts the scene
 * handler and AudioManager; GoTo and Heard then drive and observe them. The Sounds tests need no
 * running game: they compare the enumerations, their uses in the source tree and the sound recipes
 * by name, as a kind finds its clip by name.
 */
#include "framework/audio/audio_manager.h"

#include <gmock/gmock.h>

#include <map>
#include <regex>

#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/scene/scene.h"
#include "framework/audio/audio_manager_old.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/scenes/scene_handler.h"
#include "support/level_events.h"
#include "support/platform_test.h"
#include "support/source_tree.h"

namespace lark {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class AudioManagerTest : public test::PlatformTest {
 protected:
  AudioManagerTest() {
    for (const char* scene : {"Menu", "Game"}) Scene::Define(scene, [](Node&) {});
    SceneHandler::Init();
    AudioManager::Init();
  }

  void GoTo(SceneType scene) {
    SceneHandler::LoadScene(scene, "Test");
    // LoadScene does not finish at once; the two steps carry the load through, change of music
    // included.
    Step(2);
  }

  static std::vector<std::string> Heard() {
    std::vector<std::string> names;
    for (const AudioVoice& voice : AudioSource::Voices()) names.push_back(voice.clip.Name());
    return names;
  }
};

TEST_F(AudioManagerTest, MusicFollowsTheSceneAndGameTypeWhileTheSessionsPlaysOn) {
  GoTo(SceneType::Game);
  EXPECT_THAT(Heard(), ElementsAre("GameMusic"));
  GoTo(SceneType::Menu);
  AudioManager::PlayMusic(AudioType::LimitedTimeOfferMusic);
  EXPECT_THAT(Heard(), ElementsAre("TownAmbience", "MenuMusic", "LimitedTimeOfferMusic"));
  // The voice's id tells an ambience that plays on from one stopped and started again under the
  // same name.
  const auto session = AudioSource::Voices().at(0).id;

  // The game type is set while the scene is built, and the music then follows it: SurvivorMusic in
  // place of GameMusic.
  Scene::Define("Game", [](Node&) { GameControllerData::SetActiveGameType(GameType::SurvivorMode); });
  GoTo(SceneType::Game);
  EXPECT_THAT(Heard(), ElementsAre("TownAmbience", "SurvivorMusic"));
  GoTo(SceneType::Menu);
  EXPECT_THAT(Heard(), ElementsAre("TownAmbience", "MenuMusic"));
  EXPECT_EQ(AudioSource::Voices().at(0).id, session);
}

TEST_F(AudioManagerTest, ALossFadesTheMusicAndAContinueStartsItAnew) {
  GoTo(SceneType::Game);
  StepSeconds(1);
  test::RaiseLevelEvent(GameEventType::LevelFail);
  Step(3);
  // After three steps the fade is under way, and after six the voice is gone.
  EXPECT_LT(AudioSource::Voices().at(0).volume, 0.9f);
  Step(3);
  EXPECT_THAT(Heard(), IsEmpty());

  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed);
  // The second trigger must not lay another track over the first. Full volume and time 0 show that
  // the music starts anew and does not fade back in.
  GameEventHubHelper::TriggerEvent(GameEventType::EndGameOfferUsed);
  ASSERT_THAT(Heard(), ElementsAre("GameMusic"));
  EXPECT_EQ(AudioSource::Voices()[0].volume, 1);
  EXPECT_EQ(AudioSource::Voices()[0].time, 0);
}

TEST_F(AudioManagerTest, MusicSwitchedOnBeforeTheFirstMenuIsNotDoubledThere) {
  GoTo(SceneType::Game);
  AudioManager::SetMusicOn(false);
  EXPECT_THAT(Heard(), IsEmpty());
  // The ambience has not played yet in this run, as the game scene came first. Switching music on
  // starts it here, so the menu must find it playing and not add another.
  AudioManager::SetMusicOn(true);
  EXPECT_THAT(Heard(), UnorderedElementsAre("TownAmbience", "GameMusic"));
  GoTo(SceneType::Menu);
  EXPECT_THAT(Heard(), ElementsAre("TownAmbience", "MenuMusic"));
}

TEST_F(AudioManagerTest, EffectsReuseIdleSourcesAndStopOneAtATime) {
  AudioManager::SetMusicOn(false);
  GoTo(SceneType::Menu);
  for (int i = 0; i < 3; ++i) AudioManager::PlayAudio(AudioType::Hint);
  AudioManager::StopAudio(AudioType::Hint);
  AudioManager::StopAudio(AudioType::Hint);  // passes over the idle source that still holds the clip
  AudioManager::StopAudio(AudioType::ComboOne);
  // One of three hints is left after two stops. Stopping a kind that is not playing leaves it
  // alone, and so does this call.
  AudioManager::StopAllAudio(AudioPlayType::Audio, std::nullopt);
  EXPECT_THAT(Heard(), ElementsAre("Hint"));

  AudioManager::PlayAudio(AudioType::Button, true);
  StepSeconds(2);
  EXPECT_THAT(Heard(), ElementsAre("Button"));
  // The button took over an idle source, so the three made for the hints are still enough.
  EXPECT_EQ(Scene::Root().FindAllInChildren<AudioSource>().size(), 3u);
}

TEST_F(AudioManagerTest, EffectsAreSilentDuringALoadWithoutAClipAndOnceSwitchedOff) {
  AudioManager::SetMusicOn(false);
  SceneHandler::LoadScene(SceneType::Game, "Test");
  AudioManager::PlayAudio(AudioType::Button);
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::Helicopter);
  EXPECT_THAT(Heard(), ElementsAre("Helicopter"));
  Step(2);
  AudioManagerOld::StopAllAudio();
  AudioManager::PlayAudio(AudioType::None);
  AudioManager::PlayAudio(AudioType::MultiplierPlatformSliderFill);
  EXPECT_THAT(Heard(), ElementsAre("MultiplierPlatformSliderFill"));
  // Leaves a voice of each manager playing, so the switch has to end both and not just refuse new
  // sounds.
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::Helicopter);

  AudioManager::SetAudioOn(false);
  AudioManager::PlayAudio(AudioType::Button);
  AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::Helicopter);
  EXPECT_THAT(Heard(), IsEmpty());
  Relaunch();
  EXPECT_FALSE(AudioManager::IsAudioOn());
}

// Music starts again with every scene, and effects play all the time: none of them goes to the disk twice in a run.
TEST_F(AudioManagerTest, EachClipIsLookedForOnceARun) {
  const auto playEverything = [this] {
    GoTo(SceneType::Game);
    GoTo(SceneType::Menu);
    AudioManager::PlayAudio(AudioType::Hint);
    // None has no clip, so the count also shows whether a search that found nothing is repeated.
    AudioManager::PlayAudio(AudioType::None);
    AudioManagerOld::PlayAudio(AudioManagerLegacy::AudioType::Helicopter);
  };
  playEverything();
  const std::size_t reads = Assets::ReadCount();
  playEverything();
  playEverything();
  EXPECT_EQ(Assets::ReadCount(), reads);
  EXPECT_THAT(Heard(), testing::IsSupersetOf({"TownAmbience", "MenuMusic", "Hint", "Helicopter"}));
}

TEST(Sounds, EveryKindThatTheSourcesNameHasOne) {
  const std::regex use(R"(AudioType::(\w+))");
  for (const auto& file : std::filesystem::recursive_directory_iterator(test::SourcePath("src"))) {
    const std::string text = file.is_regular_file() ? ReadFile(file).value() : "";
    if (text.find("AudioType::") == text.npos) continue;
    // The pattern also matches inside AudioManagerLegacy::AudioType, so the older kinds are
    // checked as well.
    for (std::sregex_iterator match(text.begin(), text.end(), use), end; match != end; ++match) {
      EXPECT_TRUE(match->str(1) == "None" || AudioClip::Find(match->str(1))) << match->str(1) << " in " << file;
    }
  }
}

// A misspelt recipe would leave its kind silent, and nothing else would say so.
TEST(Sounds, EveryRecipeIsNamedAfterAKindAndEveryOlderKindHasOne) {
  std::vector<std::string> others;
  for (const auto& file : std::filesystem::directory_iterator(Assets::Path("sounds"))) {
    const std::string name = file.path().stem();
    if (!ParseEnum<AudioType>(name) && !ParseEnum<AudioManagerLegacy::AudioType>(name)) others.push_back(name);
  }
  // These three are clips without a kind of their own; a further one has to be listed here.
  EXPECT_THAT(others, UnorderedElementsAre("TownAmbience", "MenuMusic", "GameMusic"));
  for (const auto kind : EnumValues<AudioManagerLegacy::AudioType>())
    EXPECT_TRUE(AudioClip::Find(EnumName(kind))) << EnumName(kind);
}

// Each recipe writes the clip of its name, so a second one of a name silently replaces the first, wherever it is.
TEST(Sounds, NoTwoRecipesShareAName) {
  // With multiline, ^ matches at the start of each line, so an indented sound line is not counted.
  const std::regex sound(R"(^sound (\w+))", std::regex::multiline);
  std::map<std::string, std::string> seen;
  for (const auto& file : std::filesystem::directory_iterator(test::SourcePath("assets/sounds"))) {
    const std::string text = ReadFile(file).value();
    for (std::sregex_iterator match(text.begin(), text.end(), sound), end; match != end; ++match) {
      // try_emplace keeps the first file's name, which lets the message name both files.
      const auto [first, isNew] = seen.try_emplace(match->str(1), file.path().filename().string());
      EXPECT_TRUE(isNew) << match->str(1) << " in " << first->second << " and " << file.path().filename().string();
    }
  }
}

}  // namespace
}  // namespace lark
