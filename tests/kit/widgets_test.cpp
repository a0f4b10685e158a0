#include <set>

#include "engine/frame.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kit/kit.h"
#include "support/touch_test.h"

namespace lark::kit {
namespace {

class KitTest : public test::TouchTest {
 protected:
  Node& root = AddCanvas(Scene::Root(), "Canvas").GetNode();
};

TEST_F(KitTest, ACounterTicksToTheLatestValue) {
  CounterView& counter = Counter(root, "Coins", "icons/coin");
  counter.SetValue(100);
  EXPECT_EQ(counter.text.GetText(), "100");
  counter.SetValue(900);
  Step(3);
  EXPECT_GT(std::stoi(counter.text.GetText()), 100);
  EXPECT_LT(std::stoi(counter.text.GetText()), 900);
  counter.SetText("Full");
  StepSeconds(1);
  EXPECT_EQ(counter.text.GetText(), "Full");
}

// A slow pulse changes the picture only when its edge moves by a pixel, and still swings as far and rests at its size.
TEST_F(KitTest, APulseGrowsByWholePixels) {
  Viewport::SetSize({540, 960});
  Node& held = AddRect(root, "Held", {.size = Vec2(500)}).GetNode().SetLocalScale(2);
  Node& label = AddRect(held, "Label", {.size = {500, 80}}).GetNode();
  Component& pulse = Pulse(label, 0.025f, 1.6f);
  const float pixels = 1000 * Canvas::PixelsPerUnit();
  std::set<float> scales;
  int changes = 0;
  for (int frame = 0; frame < 96; ++frame) {
    const float before = label.LocalScale().x;
    Step();
    const float scale = label.LocalScale().x;
    changes += scale != before;
    scales.insert(scale);
    EXPECT_NEAR((scale - 1) * pixels, std::round((scale - 1) * pixels), 1e-3f) << frame;
  }
  EXPECT_LE(changes, 40) << "of 96 frames";
  EXPECT_NEAR(*scales.rbegin(), 1.025f, 1 / pixels);
  EXPECT_NEAR(*scales.begin(), 0.975f, 1 / pixels);
  pulse.SetEnabled(false);
  EXPECT_EQ(label.LocalScale(), Vec3(1));
}

// Between the frames in which its edge moves a pulse rests, and a run that sleeps through the rest sees it move in the
// frames, and to the sizes, that a run stepping every frame sees.
TEST_F(KitTest, APulseSleptThroughMovesWhenOneSteppedThroughMoves) {
  const auto play = [&](bool sleeps) {
    Viewport::SetSize({540, 960});
    Node& label = AddRect(AddCanvas(Scene::Root(), "Pulsing"), "Label", {.size = {500, 80}}).GetNode();
    Pulse(label, 0.025f, 1.6f);
    std::vector<std::pair<std::int64_t, float>> moves;
    int stepped = 0;
    const std::int64_t start = Time::Frame(), end = start + 600;
    while (Time::Frame() < end) {
      if (sleeps) SkipFrames(std::min(NextFrameDue().FramesAway() - 1, end - Time::Frame()));
      if (Time::Frame() == end) break;
      const float before = label.LocalScale().x;
      Step();
      ++stepped;
      if (label.LocalScale().x != before) moves.emplace_back(Time::Frame() - start, label.LocalScale().x);
    }
    return std::pair(moves, stepped);
  };
  const auto [stepped, all] = play(false);
  Relaunch();
  const auto [slept, some] = play(true);
  EXPECT_EQ(slept, stepped);
  EXPECT_GT(stepped.size(), 40u);
  EXPECT_LT(some, std::ssize(stepped) + 20) << "a step for each move, and a few to start and to look ahead";
  EXPECT_EQ(all, 600);
}

TEST_F(KitTest, AToggleReportsTapsButNotSetOn) {
  std::vector<bool> reports;
  ToggleView& toggle = Toggle(root, "Sound", true, [&](bool isOn) { reports.push_back(isOn); });
  Tap(toggle);
  Tap(toggle);
  toggle.SetOn(false);
  EXPECT_EQ(reports, (std::vector{false, true}));
}

TEST_F(KitTest, AButtonDisabledUnderTheFingerSpringsBackGrey) {
  ButtonView& button = Button(root, "Claim", Tone::Green, [] { FAIL(); });
  Touch(TouchPhase::Began, button);
  Step(10);
  EXPECT_LT(button.Face().LocalScale().y, 1);
  button.SetInteractable(false);
  Touch(TouchPhase::Ended, button);
  StepSeconds(0.5f);
  EXPECT_EQ(button.Face().LocalScale(), Vec3(1));
  EXPECT_EQ(button.Face().FindInChildren<PlateView>()->GetTone(), Tone::Grey);
}

TEST_F(KitTest, APopupGrowsWithItsText) {
  PopupView& popup = Popup(root, "Title");
  Text& message = Paragraph(popup.body, "One line");
  Step();
  const float height = popup.frame.GetRect().Height();
  message.SetText("A message that is long enough to need a second line, and a third one after that");
  Step();
  EXPECT_GT(popup.frame.GetRect().Height(), height + kBodySize);
}

}  // namespace
}  // namespace lark::kit
