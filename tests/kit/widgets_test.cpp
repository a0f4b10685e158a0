#include <set>

#include "engine/frame.h"
#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "kit/kit.h"
#include "platform/desktop/offscreen.h"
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

// Between the frames in which its edge moves a pulse asks for none, and a run that sleeps through them sees it move in
// the frames, and to the sizes, that a run stepping every frame sees. While what holds it pops in, it follows the size.
TEST_F(KitTest, APulseSleptThroughMovesWhenOneSteppedThroughMoves) {
  const auto play = [&](bool sleeps) {
    Viewport::SetSize({540, 960});
    Node& held = AddRect(AddCanvas(Scene::Root(), "Pulsing"), "Held", {.size = Vec2(500)}).GetNode();
    Node& label = AddRect(held, "Label", {.size = {500, 80}}).GetNode();
    Pulse(label, 0.025f, 1.6f);
    PopIn(held);
    std::vector<std::pair<std::int64_t, float>> moves;
    int stepped = 0;
    const std::int64_t start = Time::Frame(), end = start + 600;
    while (Time::Frame() < end) {
      if (sleeps) SkipFrames(std::min(NextFrameDue().FramesAway() - 1, end - Time::Frame()));
      if (Time::Frame() == end) break;
      const float before = label.LocalScale().x;
      // The size as the pulse reads it, before the pop moves on in the frame.
      const float pixels = 500 * held.WorldScale().x * Canvas::PixelsPerUnit();
      Step();
      ++stepped;
      const float scale = label.LocalScale().x;
      if (pixels >= 1) EXPECT_NEAR((scale - 1) * pixels, std::round((scale - 1) * pixels), 1e-3f) << Time::Frame();
      if (scale != before) moves.emplace_back(Time::Frame() - start, scale);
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

// A plate's face hides most of its lip, and the lip most of its shadow; what is hidden is not drawn, and the picture,
// plain or faded, is what drawing every part gives, byte for byte, whatever the plate's size and corners.
TEST_F(KitTest, APlateDrawsNoneOfWhatItsFaceHidesAndLooksTheSame) {
  Viewport::SetSize({540, 960});
  CanvasGroup& group = root.Add<CanvasGroup>();
  AddImage(root, {}, Stretch(), Rgb(0xff0000));
  Plate(root, Tone::Blue, {.anchor = Anchor::Top, .at = {0, -92}, .size = {460, 154}},
        {.radius = 60, .gloss = true, .shadow = true});
  Plate(root, Tone::White, {.at = {-300, 400}, .size = {130, 90}}, {.radius = 60, .shadow = true});
  Plate(root, Tone::Purple, {.at = {250, 400}, .size = {300, 700}}, {.radius = 92, .lip = 40, .shadow = true});
  Card(root, Tone::Gold, {.at = {-200, -300}, .size = {520, 400}});
  Button(root, "Claim", Tone::Green, [] {}, {.place = {.anchor = Anchor::Bottom, .at = {0, 220}, .size = {640, 220}}});
  platform::Offscreen screen;
  const auto draw = [&](float alpha) {
    group.SetAlpha(alpha);
    Step();
    const RenderStats stats = screen.Draw();
    return std::pair(screen.Capture().pixels, stats.triangles);
  };
  const auto plain = draw(1), faded = draw(0.6f);
  for (Image* image : root.FindAllInChildren<Image>()) image->SetHiddenMiddle(1e9f, 1e9f);
  const auto plainWhole = draw(1), fadedWhole = draw(0.6f);
  EXPECT_TRUE(plain.first == plainWhole.first);
  EXPECT_LT(plain.second, plainWhole.second);
  EXPECT_TRUE(faded.first == fadedWhole.first);
  EXPECT_EQ(faded.second, fadedWhole.second);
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
