#include <gtest/gtest.h>

#include "engine/input/viewport.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "kit/kit.h"
#include "kit/town.h"
#include "platform/desktop/offscreen.h"
#include "support/engine_test.h"

namespace lark {
namespace {

// The town comes into sight driving and then stands, so that a screen left alone draws next to nothing.
class TownTest : public test::EngineTest {
 protected:
  TownTest() { Viewport::SetSize({540, 960}); }

  // How many of the next `frames` frames give a new picture.
  int NewPictures(int frames) {
    int pictures = 0;
    for (int i = 0; i < frames; ++i) {
      Step();
      pictures += offscreen.DrawChanges();
    }
    return pictures;
  }

  platform::Offscreen offscreen;
  Canvas& canvas = AddCanvas(Scene::Root(), "Canvas");
};

TEST_F(TownTest, DrivesAsItArrivesAndThenOnlyItsCloudsDrift) {
  kit::TownBackdrop(canvas);
  offscreen.Draw();
  EXPECT_EQ(NewPictures(60), 60) << "arriving";
  NewPictures(5 * 60);
  const int atRest = NewPictures(60);
  EXPECT_GT(atRest, 0) << "the clouds drift";
  EXPECT_LE(atRest, 4) << "a few times a second";
}

// After weeks of play a cloud still drifts as it did on the first day: a steady few pixels at every tick.
TEST_F(TownTest, CloudsDriftEvenlyInALongSession) {
  kit::TownBackdrop(canvas);
  const auto images = canvas.GetNode().FindAllInChildren<Image>();
  Node& cloud =
      (*std::ranges::find(images, "town/cloud", [](Image* image) { return image->GetSprite().Name(); }))->GetNode();
  for (const float days : {0.0f, 40.0f, 400.0f}) {
    SCOPED_TRACE(days);
    Step(1, days * 86400);
    Step(10 * 60);
    std::vector<float> moves;
    float before = cloud.Get<RectTransform>().AnchoredPosition().x;
    for (int tick = 0; tick < 40; ++tick) {
      Step(15);
      const float x = cloud.Get<RectTransform>().AnchoredPosition().x;
      if (x > before) moves.push_back(x - before);  // and not where it starts over on the other side
      before = x;
    }
    ASSERT_GE(moves.size(), 30u);
    const auto [least, most] = std::ranges::minmax(moves);
    EXPECT_LE((most - least) * Canvas::PixelsPerUnit(), 1.01f) << "it moves by whole pixels, and by about as many";
  }
}

TEST_F(TownTest, StandsStillUnderAPopup) {
  kit::TownBackdrop(canvas);
  Step();
  kit::Popup(canvas, "Over the town", {}, kit::kOverSplash);
  offscreen.Draw();
  NewPictures(2 * 60);
  EXPECT_EQ(NewPictures(60), 0);
}

// Pop-ups come and go in any order, and some are destroyed with their scene: the town drifts again once none is left.
TEST_F(TownTest, DriftsAgainWhenTheLastPopupGoes) {
  kit::TownBackdrop(canvas);
  const auto popup = [&](std::string title) -> Node& {
    return kit::Popup(canvas, std::move(title)).GetNode().FindInParents<kit::TownStill>()->GetNode();
  };
  Node& lower = popup("Lower");
  Node& upper = popup("Upper");
  offscreen.Draw();
  NewPictures(4 * 60);
  lower.SetActive(false);
  NewPictures(1);
  EXPECT_EQ(NewPictures(60), 0) << "under the upper one";
  upper.Destroy();
  Step();
  EXPECT_GT(NewPictures(2 * 60), 0);
}

}  // namespace
}  // namespace lark
