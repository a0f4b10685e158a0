// A window draws only what changed since its last picture. Over long stretches of play, with pop-ups coming and going,
// levels won and lost, the menu and its town, a resize and the app put away, that picture must stay the one a whole
// drawing gives, pixel for pixel.
#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "platform/desktop/offscreen.h"
#include "support/journey_test.h"
#include "support/sensible_player.h"

namespace lark {
namespace {

// Small, to keep a software renderer quick; every other seed plays at a phone's size.
constexpr Vec2 kSmallWindow{270, 480}, kOtherWindow{300, 400}, kWindow{540, 960};

class WindowPictureTest : public testing::WithParamInterface<int>, public test::JourneyTest {
 protected:
  WindowPictureTest()
      : JourneyTest({.seed = static_cast<std::uint64_t>(GetParam()), .size = GetParam() % 2 ? kSmallWindow : kWindow}) {
    afterEachFrame = [this] {
      if (!IsRunning()) return;
      _window.DrawChanges();
      ++_frames;
      if (--_untilCheck > 0) return;
      _untilCheck = _rng.Range(1, 60);
      ExpectTheWholePicture();
    };
  }

  // What the window shows now against a whole drawing of the same frame.
  void ExpectTheWholePicture() {
    const Bitmap part = _window.Capture();
    _window.Draw();
    const Bitmap whole = _window.Capture();
    ASSERT_EQ(part.pixels.size(), whole.pixels.size());
    int wrong = 0;
    for (std::size_t i = 0; i < part.pixels.size(); ++i) wrong += part.pixels[i] != whole.pixels[i];
    if (wrong == 0) return;
    // GRIDLARK_SHOTS=<folder> keeps the first few pairs to look at.
    if (const char* folder = std::getenv("GRIDLARK_SHOTS"); folder && ++_wrongPictures <= 5) {
      const std::filesystem::path name = std::filesystem::path(folder) / fmt::format("{}-{}", GetParam(), _frames);
      std::filesystem::create_directories(folder);
      part.SavePng(name.string() + "-part.png");
      whole.SavePng(name.string() + "-whole.png");
    }
    ++_wrongPictures;
    ADD_FAILURE() << wrong << " pixels differ at frame " << _frames << " after " << _last << " in "
                  << State().ToJson().dump().substr(0, 600);
  }

  void Act() {
    const int roll = _rng.Range(0, 100);
    if (roll < 55) {
      _last = _player.Act();
    } else if (roll < 75) {
      std::vector<tools::ButtonView> buttons = tools::ViewButtons();
      if (buttons.empty()) return Wait(0.5f);
      const std::string name = _rng.Pick(buttons).name;
      _last = "tap " + name;
      Tap(name);
      Step(_rng.Range(0, 40));
    } else if (roll < 83) {
      _last = "tap anywhere";
      TapAt({_rng.Value(), _rng.Value()});
    } else if (roll < 90) {
      _last = _player.ActCarelessly();
    } else if (roll < 95) {
      _last = "wait";
      Wait(_rng.Range(0.0f, 4.0f));
    } else if (roll < 97) {
      _last = "put away";
      Pause();
      Service("clock", {{"advance_seconds", _rng.Range(1, 4000)}});
      Resume();
    } else {
      _last = "resize";
      Resize(_rng.Chance(0.5f) ? kSmallWindow : kOtherWindow);
    }
  }

  Rng _rng{static_cast<std::uint64_t>(GetParam()) * 7919};
  test::SensiblePlayer _player{*this, _rng};
  platform::Offscreen _window;
  int _frames = 0;
  int _untilCheck = 1;
  int _wrongPictures = 0;
  std::string _last = "launch";
};

TEST_P(WindowPictureTest, ShowsWhatAWholeDrawingShows) {
  if (GetParam() % 2) SetPref("MainLevelIndex", 1 + GetParam() * 37 % 300);
  Launch();
  const int actions = std::getenv("GRIDLARK_LONG") ? 2000 : 100;
  for (int i = 0; i < actions && _wrongPictures < 20; ++i) {
    Act();
    if (!IsRunning()) Launch();
  }
}

// GRIDLARK_LONG=1 makes each seed 2,000 actions.
INSTANTIATE_TEST_SUITE_P(Seeds, WindowPictureTest, testing::Range(1, 3));

}  // namespace
}  // namespace lark
