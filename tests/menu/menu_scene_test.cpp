/*
 * Fills the menu's slots with counters, side buttons and large corner buttons, then checks at
 * three screen shapes that each button lies wholly on screen and clear of the others. One of the
 * two builders fails on purpose, and the crowd after it must still be built.
 */
#include "menu/scene/menu_scene.h"

#include "engine/scene/scene.h"
#include "framework/scenes/scene_handler.h"
#include "kit/kit.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

using MenuSceneTest = test::MenuTest;

constexpr int kSideButtons = 12;

void Crowd(const menu::MenuSlots& slots) {
  for (const char* icon : {"heart", "energy", "coin"}) {
    kit::Counter(slots.topBar, icon, std::string("icons/") + icon, [] {}).SetValue(2450);
  }
  kit::ProgressBar(slots.banner).SetProgress(12, 20);
  // Sides alternate, giving six buttons to each.
  for (int i = 0; i < kSideButtons; ++i) {
    kit::SideButton(i % 2 ? slots.left : slots.right, "Side", "icons/gift", static_cast<kit::Tone>(i % 7), "2d 4h", {});
  }
  kit::Button(slots.underPlay, "Gauge", kit::Tone::Purple, {}, {.place = {.size = {560, 220}}});
  for (Node* corner : {&slots.bottomLeft, &slots.bottomRight}) {
    kit::IconButton(*corner, "Corner", "rewards/chest_gold", kit::Tone::Blue, {}, {.size = Vec2(230)});
  }
}

TEST_F(MenuSceneTest, AFullMenuKeepsItsButtonsApartOnEveryScreenAndSurvivesABrokenPiece) {
  OpenMenu(8);
  // The new definition takes effect only when the scene is loaded again below.
  Scene::Define(
      "Menu", [](Node& root) { menu::BuildMenuScene(root, {[](const menu::MenuSlots&) { Fail("broken"); }, Crowd}); });
  SceneHandler::LoadScene(SceneType::Menu, "test");
  Settle();
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken")));

  for (const Vec2& size : {Vec2(504, 1176), Vec2(540, 960), Vec2(768, 1024)}) {
    Resize(size);
    Wait(2);
    Snapshot(fmt::format("menu_full_{}", size.x));
    const Bounds screen{-Canvas::Size() / 2.0f, Canvas::Size() / 2.0f};
    std::vector<Bounds> taken;
    for (const auto* button : Scene::Root().FindAllInChildren<kit::ButtonView>()) {
      const Bounds bounds = button->GetRect().WorldBounds();
      // Clipping to the screen leaves the bounds unchanged only if no part sticks out.
      EXPECT_EQ(bounds.Intersection(screen), bounds) << button->GetNode().Path();
      // Comparing with the earlier buttons alone still covers each pair once.
      for (const Bounds& other : taken) EXPECT_TRUE(bounds.Intersection(other).IsEmpty()) << button->GetNode().Path();
      taken.push_back(bounds);
    }
    // Without this, a menu that failed to build would pass with nothing to compare.
    EXPECT_GT(taken.size(), kSideButtons);
  }
}

}  // namespace
}  // namespace lark::services
