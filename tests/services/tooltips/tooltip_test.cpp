/*
 * Opens tooltips from buttons added to the menu's canvas and checks when they close, where they
 * are placed and that a destroyed view is replaced. AddCaller makes a button whose tap shows a
 * description tooltip, and the tests also pass such a button as the caller of the other kinds. The
 * menu is opened in the fixture's constructor, since AddCaller needs a canvas to exist.
 */
#include "engine/scene/scene.h"
#include "kit/kit.h"
#include "services/tooltips/tooltip_view.h"
#include "support/menu_test.h"

namespace lark::services {
namespace {

class TooltipTest : public test::MenuTest {
 protected:
  TooltipTest() { OpenMenu(); }

  static kit::ButtonView& AddCaller(const std::string& name, Vec2 at) {
    Node& canvas = Scene::Root().FindAllInChildren<Canvas>().front()->GetNode();
    auto& button = kit::IconButton(canvas, name, "icons/gift", kit::Tone::Orange, {}, {.at = at});
    // The name is copied because the argument may be a temporary, while the button is a reference
    // to the object in the scene and outlives this call.
    button.AddListener([&button, name] { DescriptionTooltip::ShowTooltip({.caller = button}, "About " + name); });
    return button;
  }
};

TEST_F(TooltipTest, TheNextTouchClosesItAndOnlyAnotherCallerReopensIt) {
  AddCaller("A", {-200, 0});
  AddCaller("B", {200, 0});
  // The second press only closes the tooltip that the first opened, and the third opens it again,
  // so A is open when B is pressed.
  for (const bool isOpen : {true, false, true}) {
    Press("Menu/A");
    EXPECT_EQ(Shows("About A"), isOpen);
  }
  Press("Menu/B");
  EXPECT_TRUE(Shows("About B") && !Shows("About A"));
  TapAt({0.5f, 0.6f});
  EXPECT_FALSE(Shows("About B"));
  Press("Menu/B");
  EXPECT_TRUE(Shows("About B"));
}

TEST_F(TooltipTest, ItOpensTowardsTheCentreAndIsPushedInsideTheScreen) {
  const float limit = 0.45f * 1240;
  const std::vector<RewardData> rewards = {{InventoryItemType::Currency1, 250}, {InventoryItemType::Booster1, 2}};
  const auto show = [&](Vec2 at, TooltipViewType look) {
    RewardTooltip::ShowTooltip({.caller = AddCaller("A", at), .verticalOffset = 110}, rewards, look);
    Wait(0.5f);
    return TooltipHelper::FindView(look)->GetRect().WorldBounds();
  };

  const Bounds middle = show({0, -100}, TooltipViewType::Default);
  EXPECT_NEAR(middle.Center().x, 0, 0.1f);
  // The bottom edge is at -100 + 110 = 10, above the caller; the one at 800 opens downwards, with
  // its top at 800 - 110 = 690.
  EXPECT_NEAR(middle.min.y, 10, 0.1f);
  const Bounds right = show({480, 800}, TooltipViewType::Gold);
  EXPECT_NEAR(right.max.x, limit, 0.1f);
  EXPECT_NEAR(right.max.y, 690, 0.1f);
  EXPECT_NEAR(show({-480, -600}, TooltipViewType::Silver).min.x, -limit, 0.1f);
  Snapshot("tooltips");

  const auto images = TooltipHelper::FindView(TooltipViewType::Gold)->GetNode().FindAllInChildren<Image>();
  // Two rewards have one plus between them.
  EXPECT_EQ(std::ranges::count_if(images, [](Image* image) { return image->GetNode().name == "Plus"; }), 1);
}

TEST_F(TooltipTest, AViewThatWentWithItsCallerIsMadeAgain) {
  auto& first = AddCaller("A", {0, 0});
  TimeLimitedBoosterTooltip::ShowTooltip({.caller = first});
  // The view goes with this node, so the next tooltip cannot use the old one.
  first.GetNode().Destroy();
  Step();
  // 119 seconds show as 1 minute, since the part minute is dropped.
  MultiplierTooltip::ShowTooltip({.caller = AddCaller("B", {0, 0}), .verticalOffset = 110}, 119);
  EXPECT_FALSE(Shows("1 min"));
  Wait(0.5f);
  Snapshot("tooltip_multiplier");
  EXPECT_TRUE(Shows("for 1 min"));
}

TEST_F(TooltipTest, ACustomOneOpensAtATapAndClosesAtTheNextTouch) {
  auto& caller = AddCaller("A", {0, 0});
  auto& tooltip = kit::Label(caller, "Custom").GetNode().Add<CustomTooltipBase>();
  tooltip.Reset();
  caller.AddListener([&] { tooltip.PlayOpenAnimation(); });
  Press("Menu/A");
  EXPECT_TRUE(Shows("Custom"));
  TapAt({0.5f, 0.7f});
  Wait(0.5f);
  EXPECT_FALSE(tooltip.GetNode().IsActive());
}

}  // namespace
}  // namespace lark::services
