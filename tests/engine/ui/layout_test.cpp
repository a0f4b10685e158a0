/*
 * Checks where rectangles end up in world space after anchoring, reparenting, layouts and sliders,
 * and what drawing and text listing make of them. The tests build nodes under the fixture's
 * canvas, whose origin is its centre with y pointing up, and compare bounds worked out by hand.
 * Those with columns, rows or grids call Step or Layout::RebuildNow before they measure.
 */
#include "engine/render/draw_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui.h"
#include "ui_fixture.h"

namespace lark {
namespace {

using UiLayoutTest = test::UiTest;

#define EXPECT_BOUNDS(rect, ...)                                                              \
  do {                                                                                        \
    const Bounds actual = (rect).WorldBounds();                                               \
    EXPECT_LT(glm::distance(Vec4(actual.min, actual.max), Vec4(__VA_ARGS__)), 0.01f)          \
        << actual.min.x << " " << actual.min.y << " " << actual.max.x << " " << actual.max.y; \
  } while (false)

TEST_F(UiLayoutTest, RectanglesFollowTheWindowThroughPlainNodes) {
  auto& corner = AddRect(canvas, "", {.anchor = Anchor::TopRight, .at = {-40, -40}, .size = {100, 100}});
  auto& inset = AddRect(canvas.GetNode().AddChild("Plain"), "", Stretch({10, 20, 30, 40}));
  corner.GetNode().SetLocalPosition(corner.GetNode().LocalPosition() - Vec3(10, 0, 0));
  EXPECT_EQ(corner.AnchoredPosition(), Vec2(-50, -40));

  Viewport::SetSize({1008, 1344});
  // The canvas keeps its height of 2688 units, so at 1008 by 1344 pixels it is 2016 wide and its
  // right edge is at 1008. The corner ends 50 short of that, at 958.
  EXPECT_BOUNDS(corner, 858, 1204, 958, 1304);
  // The stretch insets run left, top, right, bottom: -1008 + 10, 1344 - 20, 1008 - 30, -1344 + 40.
  EXPECT_BOUNDS(inset, -998, -1304, 978, 1324);
}

TEST_F(UiLayoutTest, ReparentingAndCloningKeepWhatTheyShould) {
  auto& box = AddRect(canvas, "", {.at = {100, 0}, .size = {400, 400}});
  auto& bar = AddRect(box, "", {.anchor = Anchor::TopEdge, .size = {0, 50}});
  AddImage(bar, {}, Stretch(5));
  // The clone keeps the bar's width of 400 and its offset from the parent instead of stretching to
  // the wider canvas: -200 to 200 by 150 to 200, with the image 5 inside.
  EXPECT_BOUNDS(bar.GetNode().Clone(canvas.GetNode()).FindInChildren<Image>()->GetRect(), -195, 155, 195, 195);

  bar.GetNode().SetParent(canvas.GetNode(), Keep::WorldPose);
  EXPECT_BOUNDS(bar, -100, 150, 300, 200);
  auto& badge = AddRect(box, "", {.anchor = Anchor::BottomLeft, .at = {10, 10}, .size = {20, 20}});
  badge.GetNode().SetParent(canvas.GetNode(), Keep::LocalPose);
  // Under Keep::LocalPose the anchor acts on the new parent, so the badge moves to the canvas's
  // corner: -672 + 10 = -662.
  EXPECT_BOUNDS(badge, -662, -1334, -642, -1314);
}

TEST_F(UiLayoutTest, NestedLayoutsFitTheirContentInOneFrame) {
  auto& column = AddColumn(canvas, {.spacing = 10, .padding = 50}, {.size = {600, 0}});
  auto& backdrop = AddImage(column, {}, Stretch());
  auto& text = AddText(column, "Hi", {.size = 80, .wrap = true}, {.anchor = Anchor::FillWidth});
  auto& row = AddRow(column, {.spacing = 20});
  auto& first = AddRect(row, "", {.size = {100, 110}});
  auto& second = AddRect(row, "", {.size = {60, 40}});
  Step();
  // The stretched backdrop adds no height of its own: 50 + 80 + 10 + 110 + 50 = 300, centred on
  // zero.
  EXPECT_BOUNDS(backdrop.GetRect(), -300, -150, 300, 150);
  EXPECT_BOUNDS(text.GetRect(), -250, 20, 250, 100);
  EXPECT_BOUNDS(second, 30, -65, 90, -25);

  first.GetNode().SetActive(false);
  text.SetText("This takes two lines");
  Layout::RebuildNow();
  EXPECT_FLOAT_EQ(column.GetRect().Height(), 50 + 180 + 10 + 40 + 50);
  EXPECT_BOUNDS(second, -30, -115, 30, -75);

  // At rest, a layout leaves a child where a tween has put it.
  second.SetAnchoredPosition({500, 0});
  Step(2);
  EXPECT_EQ(second.AnchoredPosition(), Vec2(500, 0));
}

TEST_F(UiLayoutTest, GridsBreakIntoRowsAndSpreadRowsShareTheirLength) {
  auto& grid = AddGrid(canvas, 2, {.spacing = 10, .align = Anchor::TopLeft});
  auto& row = AddRow(canvas, {.spread = true}, {.size = {900, 100}});
  for (int i = 0; i < 3; ++i) {
    AddRect(grid, "", {.size = {100, 50}});
    AddRect(row, "", {.size = {50 + 50 * i, 50}});
  }
  Step();
  EXPECT_BOUNDS(grid.GetNode().Child(2).Get<RectTransform>(), -105, -55, -5, -5);
  // Each child is centred in an equal third of the 900, whatever its width. The last third runs
  // from 150 to 450, so the child of 150 lies at 300 ± 75.
  EXPECT_BOUNDS(row.GetNode().Child(2).Get<RectTransform>(), 225, -25, 375, 25);
}

TEST_F(UiLayoutTest, ASliderMovesItsFillAndHandle) {
  auto& track = AddRect(canvas, "", {.size = {400, 40}});
  auto& fill = AddRect(track, "");
  auto& handle = AddRect(track, "", {.size = {20, 20}});
  track.GetNode().Add<Slider>(&fill, &handle).SetValue(0.25f);
  EXPECT_BOUNDS(fill, -200, -20, -100, 20);
  EXPECT_BOUNDS(handle, -110, -10, -90, 10);
}

TEST_F(UiLayoutTest, DrawsInSortingOrderWithGroupAlphaMasksAndFills) {
  auto& window = AddRect(canvas, "", {.size = {200, 200}});
  window.GetNode().Add<Mask>();
  window.GetNode().Add<CanvasGroup>().SetAlpha(0.5f);
  AddImage(window, {}, Stretch(), kBlack).GetNode().Add<Canvas>(SortingLayer::Screens);
  AddImage(window, {}, Stretch()).SetFillAmount(0.25f);

  DrawList list;
  Ui::Draw(list);
  ASSERT_EQ(list.Runs().size(), 2u);
  // Clips are in pixels, two units each: the window's 200 units become 100 pixels around the
  // centre (336, 672). The quarter fill ends at 286 + 25 = 311.
  EXPECT_EQ(list.Runs()[0].clip, (DrawList::Clip{{286, 622}, {386, 722}}));
  EXPECT_EQ(list.Vertices()[2].position, Vec3(311, 722, 0));
  // The image with its own Canvas is drawn last although it was added first. It escapes the
  // window's mask but still takes the group's alpha.
  EXPECT_FALSE(list.Runs()[1].clip);
  EXPECT_EQ(list.Vertices().back().color, kBlack.WithAlpha(0.5f));
}

TEST_F(UiLayoutTest, VisibleTextsLeaveOutWhatCannotBeSeen) {
  AddText(canvas, "<b>Shown</b>");
  AddText(canvas, "Off screen", {}, {.at = {2000, 0}});
  AddText(canvas, "Faded").GetNode().Add<CanvasGroup>().SetAlpha(0);
  AddText(canvas, "Inactive").GetNode().SetActive(false);
  EXPECT_EQ(Ui::VisibleTexts(), std::vector<std::string>{"Shown"});
}

}  // namespace
}  // namespace lark
