#include "engine/scene/scene.h"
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
