/*
 * Steps a source with no output set and judges its playing state by elapsed time, then installs a
 * recording output and looks at what it was handed. Voices are read after a step, the pause
 * straight after its signal.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/application.h"
#include "engine/core/error.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace lark {
namespace {

struct Speaker : AudioOutput {
  void Present(std::span<const AudioVoice> now) override { voices.assign(now.begin(), now.end()); }
  void SetPaused(bool now) override { paused = now; }

  std::vector<AudioVoice> voices;
  bool paused = false;
};

class AudioSourceTest : public test::EngineTest {
 protected:
  const AudioClip clip{"LevelSuccess"};
  AudioSource& source = Scene::Root().AddChild("Source").Add<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysForItsClipsLengthWithNoDevice) {
  Time::SetScale(0);
  source.clip = clip;
  source.pitch = 2;
  source.Play();
  // At pitch 2 the clip lasts half its length: 0.49 is still inside it, and 0.49 + 0.02 = 0.51 is
  // past the end. The zero time scale does not hold it back.
  Step(1, clip.Length() * 0.49f);
  EXPECT_TRUE(source.IsPlaying());
  Step(1, clip.Length() * 0.02f);
  EXPECT_FALSE(source.IsPlaying());

  source.loop = true;
  source.Play();
  Step(5, clip.Length());
  EXPECT_TRUE(source.IsPlaying());
  source.GetNode().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_THROW(AudioClip("Missing"), Error);
}

TEST_F(AudioSourceTest, TheOutputHearsOneShotsRestartsAndPauses) {
  auto owned = std::make_unique<Speaker>();
  // Taken before the move, which hands over the pointer and leaves the object where it is.
  const Speaker& speaker = *owned;
  SetAudioOutput(std::move(owned));
  source.clip = clip;
  source.volume = 0.5f;
  source.Play();
  source.PlayOneShot(clip, 0.5f);
  Step();
  ASSERT_EQ(speaker.voices.size(), 2u);
  EXPECT_EQ(speaker.voices[1].volume, 0.25f);

  const auto firstId = speaker.voices[0].id;
  source.Play();
  Step();
  EXPECT_NE(speaker.voices.at(0).id, firstId);
  Application::SignalPause(true);
  EXPECT_TRUE(speaker.paused);
}

}  // namespace
}  // namespace lark
