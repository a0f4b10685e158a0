/*
 * Lays out the menu's canvas, adds the fixed widgets and then lets each piece fill the slots it is
 * given. The small builders turn edge distances into boxes whose contents line up and shrink to
 * fit. The top widgets and side columns hang directly on the canvas, while the town, the play
 * button and the slots around it share a parent that keeps clear of the banner ad. The slots must
 * all exist before the first piece runs, since a piece may use several of them.
 */
#include "menu/scene/menu_scene.h"

#include "engine/scene/button_scope.h"
#include "framework/screens/screen_manager.h"
#include "kit/banner_space.h"
#include "kit/kit.h"
#include "menu/scene/platform_area_handler.h"
#include "menu/scene/play_button.h"
#include "menu/settings/settings_screen.h"
#include "services/profile/avatar.h"

namespace lark::menu {
namespace {

constexpr float kEdge = 40;

// From the top.
constexpr float kTopBarY = 76, kTopBarHeight = 154;
// The top bar ends at 76 + 154 = 230, which leaves 32 free above this row; the row itself ends at
// 432, before the side columns start at 500.
constexpr float kBannerY = 262, kBannerHeight = 170;
constexpr float kSidesY = 500;
// From the bottom.
constexpr float kDockY = 70, kDockSize = 230;
constexpr float kPlayY = 460;
constexpr float kOverPlayY = 650, kOverPlayHeight = 130;
// The row below reaches 650 + 130 = 780, so 10 remain between the two. A change to one height has
// to move the other.
constexpr float kOverStreakY = 790, kOverStreakHeight = 420;
constexpr float kSidesEnd = 720;

constexpr float kSettingsWidth = 144, kProfileSize = 186, kSideWidth = 210;

// A line that hangs by `align` in a box, and shrinks towards that point when it outgrows the box.
Node& AddLine(UiParent parent, Layout::Kind kind, const Place& box, Anchor align, float spacing) {
  const LayoutStyle style{.spacing = spacing, .align = align};
  RectTransform& fitted = kit::FitBox(parent, box);
  // The line hangs by the same point that it is aligned to, so growing or shrinking content stays
  // attached there.
  const Place place{.anchor = align};
  return (kind == Layout::Kind::Row ? AddRow(fitted, style, place) : AddColumn(fitted, style, place)).GetNode();
}

// `left` and `right` are the margins to keep free. The box stretches along the top edge, so its
// width is given as a negative remainder and its centre shifts by half the difference. For the top
// bar, margins of 40 and 204 give a width of -244 and a shift of -82, which leaves the wider gap
// for the settings button.
Node& AddTopRow(UiParent parent, float y, float height, float left, float right, Anchor align) {
  const Place box{.anchor = Anchor::TopEdge, .at = {(left - right) / 2, -y}, .size = {-left - right, height}};
  return AddLine(parent, Layout::Kind::Row, box, align, 20);
}

// `x` is measured from the given corner, so the right column needs a negative one. The height is
// what remains of the canvas after 500 at the top and 720 at the bottom.
Node& AddSide(UiParent parent, Anchor corner, float x) {
  const Place box{.anchor = corner, .at = {x, -kSidesY}, .size = {kSideWidth, Canvas::kHeight - kSidesY - kSidesEnd}};
  return AddLine(parent, Layout::Kind::Column, box, Anchor::Top, 72);
}

Node& AddDock(UiParent parent, Anchor anchor, float x, float width) {
  const Place box{.anchor = anchor, .at = {x, kDockY}, .size = {width, kDockSize}};
  return AddLine(parent, Layout::Kind::Row, box, Anchor::Center, 20);
}

}  // namespace

void BuildMenuScene(Node& root, const std::vector<MenuPiece>& pieces) {
  Node& canvas = AddCanvas(root, "MenuCanvas").GetNode();
  canvas.tag = ScreenManager::kMainCanvasTag;
  canvas.Add<CanvasGroup>();
  canvas.Add<ButtonScope>("Menu");

  // The town rises with the buttons, which would otherwise hide its car.
  Node& aboveAd = AddRect(canvas, "AboveBannerAd").GetNode();
  aboveAd.Add<kit::ClearOfBanner>();
  RectTransform& town = kit::TownBackdrop(aboveAd);
  // The handler is added only if the backdrop has a node of this name; renaming that node would
  // silently drop it.
  if (Node* car = town.GetNode().FindChild("Car")) car->Add<PlatformAreaHandler>();
  SettingsButton(canvas, SettingsScreenOpenSource::Menu, {.anchor = Anchor::TopRight, .at = {-kEdge, -kTopBarY}});
  services::ProfileButton(canvas,
                          {.anchor = Anchor::TopLeft, .at = {kEdge, -kBannerY + 8}, .size = Vec2(kProfileSize)});

  // Centres the column under the profile badge: 40 + (186 - 210) / 2 = 28, and both then have
  // their middle at 133 from the edge.
  constexpr float kSideX = kEdge + (kProfileSize - kSideWidth) / 2;
  // The negative width takes a side column and its margin off both ends: 2 * (28 + 210) = 476 less
  // than the canvas, so the row cannot run under the columns.
  const Place overPlay{Anchor::BottomEdge, {0, kOverPlayY}, {-2 * (kSideX + kSideWidth), kOverPlayHeight}};
  const Place overStreak{Anchor::BottomEdge, {0, kOverStreakY}, {-2 * (kSideX + kSideWidth), kOverStreakHeight}};
  // What is parented to `aboveAd` moves with the banner ad, what is parented to `canvas` does not.
  // A slot moved to the other parent changes that behaviour too.
  const MenuSlots slots{
      .topBar = AddTopRow(canvas, kTopBarY, kTopBarHeight, kEdge, kEdge + kSettingsWidth + 20, Anchor::Left),
      .banner = AddTopRow(canvas, kBannerY, kBannerHeight, 2 * kEdge + kProfileSize, kEdge, Anchor::Center),
      .left = AddSide(canvas, Anchor::TopLeft, kSideX),
      .right = AddSide(canvas, Anchor::TopRight, -kSideX),
      .overPlay = AddLine(aboveAd, Layout::Kind::Row, overPlay, Anchor::Center, 20),
      .overStreak = AddLine(aboveAd, Layout::Kind::Row, overStreak, Anchor::Bottom, 20),
      .underPlay = AddDock(aboveAd, Anchor::Bottom, 0, 560),
      .bottomLeft = AddDock(aboveAd, Anchor::BottomLeft, kEdge, kDockSize),
      .bottomRight = AddDock(aboveAd, Anchor::BottomRight, -kEdge, kDockSize),
      .playButton = MenuPlayButton::Create(aboveAd, {.anchor = Anchor::Bottom, .at = {0, kPlayY}}).Face(),
      .canvas = canvas};
  // Pieces run in the order of the list, each under its own Guard, so one that throws does not
  // keep the later ones from running. `slots` lives only as long as this function; a piece may
  // hold on to the nodes, but not to the struct.
  for (const MenuPiece& piece : pieces) Guard([&] { piece(slots); });
}

}  // namespace lark::menu
