/*
 * Builds the surfaces and line-ups that screens are composed of, each under a given parent, and
 * returns the component that the caller goes on with. Rounded draws the shape that plates, wells
 * and bubbles stack, from the back to the front in the order of the calls. A PlateView makes its
 * images when it is attached and colours them in SetTone, so a later change of tone rebuilds
 * nothing. FitBox hands its work to a private component that rescales the children whenever the
 * box or a child changes size.
 */
#include "kit/surfaces.h"

#include "engine/ui/scroll_view.h"

namespace lark::kit {
namespace {

constexpr float kShadowDrop = 11;
constexpr float kGlossInset = 16;
constexpr float kGlossShare = 0.34f;  // of the face's height

class Shrinker final : public UiComponent {
  void OnResized() override { Fit(); }
  void OnChildResized() override { Fit(); }

  // One scale serves both axes, so a child keeps its proportions, and the 1 in the minimum keeps
  // it from growing. A child of 400 x 100 in a box of 200 x 100 gets min(1, 0.5, 1) = 0.5.
  void Fit() const {
    for (Node* child : GetNode().Children()) {
      const auto* rect = child->Find<RectTransform>();
      if (!rect) continue;
      // Sizes below 1 count as 1, so an empty child divides by no zero and an empty box gives no
      // scale of 0.
      const Vec2 room = glm::max(GetRect().Size(), Vec2(1)) / glm::max(rect->Size(), Vec2(1));
      child->SetLocalScale(std::min({1.0f, room.x, room.y}));
    }
  }
};

}  // namespace

Place Sized(Place place, Vec2 size) {
  const Vec2 stretch = AnchorBounds(place.anchor).Size();
  for (const int axis : {0, 1}) {
    // A 0 on a stretched axis means "no extra", and has to stay. With FillWidth, a place of {0, 0}
    // and a size of {300, 150} give {0, 150}.
    if (place.size[axis] == 0 && stretch[axis] == 0) place.size[axis] = size[axis];
  }
  return place;
}

Image& Rounded(UiParent parent, const Place& place, Color color, float radius) {
  const Sprite shape("shapes/round");
  // The slice is the corner's size in the drawing, so a slice of 100 and a radius of 48 scale it
  // by 0.48.
  return AddImage(parent, shape, place, color).SetSliceScale(radius / shape.Slice().left);
}

void PlateView::OnAttached() {
  UiComponent::OnAttached();
  const float radius = _style.radius;
  const float lip = _style.lip;
  // The face hides the middle of the lip, and the lip the middle of the shadow, but for the soft rim of their edges,
  // which filtering widens, and which a quarter of the corner's radius holds whatever the plate's size.
  const float rim = radius / 4;
  if (_style.shadow) {
    Rounded(*this, Stretch({0, lip + kShadowDrop, 0, -kShadowDrop}), kInk.WithAlpha(0.22f), radius)
        .SetHiddenMiddle(kShadowDrop + rim, rim - kShadowDrop)
        .SetBlocksTouches(false);
  }
  // The face sits higher than this by `lip`, so the hole is shifted up by as much. With radius 52
  // and lip 16 the rim is 13, and the margins are 29 below and -3 above.
  _lip = &Rounded(*this, Stretch({0, lip, 0, 0}), kWhite, radius).SetHiddenMiddle(lip + rim, rim - lip);
  _face = &Rounded(*this, Stretch({0, 0, 0, lip}), kWhite, radius);
  if (_style.gloss) {
    // Taking the inset off the radius keeps the two corners concentric: 52 becomes 36. A glossy
    // plate needs a radius above the inset.
    auto& gloss = Rounded(*_face, Stretch({kGlossInset, 11, kGlossInset, 0}), kWhite, radius - kGlossInset);
    gloss.SetGradient(kWhite.WithAlpha(0.36f), kWhite.WithAlpha(0.16f));
    gloss.GetRect().SetAnchors({0, 1 - kGlossShare}, {1, 1});
  }
  // Comes last, since it colours both images; the white they were made with is only a start.
  SetTone(_tone);
}

void PlateView::SetTone(Tone tone) {
  _tone = tone;
  const Palette& palette = PaletteOf(tone);
  _lip->SetColor(palette.lip);
  _face->SetGradient(Lerp(palette.light, palette.base, 0.1f), palette.base);
}

PlateView& Plate(UiParent parent, Tone tone, const Place& place, const PlateStyle& style) {
  return AddRect(parent, "Plate", place).GetNode().Add<PlateView>(tone, style);
}

PlateView& Card(UiParent parent, Tone tone, const Place& place) {
  PlateView& plate = Plate(parent, tone, place, {.radius = 48, .lip = 12});
  // The bottom padding is the 28 of the other sides plus the lip of 12, which centres the content
  // on the face.
  plate.GetNode().Add<Layout>(Layout::Kind::Column, LayoutStyle{.spacing = 20, .padding = {28, 28, 28, 40}});
  return plate;
}

PlateView& ListRow(UiParent parent, Tone tone, float height) {
  // The height includes the lip, so a row of 150 has a face of 141.
  return Plate(parent, tone, {.anchor = Anchor::FillWidth, .size = {0, height}}, {.radius = 42, .lip = 9});
}

Layout& Well(UiParent parent, const Place& place) {
  Layout& well = AddColumn(parent, {.spacing = 20, .padding = 32}, place);
  Rounded(well, Stretch(), kDarkPaper, 48);
  return well;
}

Layout& Bubble(UiParent parent, const Place& place, Anchor pointer) {
  Layout& bubble = AddColumn(parent, {.spacing = 16, .padding = {48, 40}}, place);
  Rounded(bubble, Stretch({0, kShadowDrop, 0, -kShadowDrop}), kInk.WithAlpha(0.25f), 52);
  Rounded(bubble, Stretch(), kWhite, 52);
  const bool pointsUp = pointer == Anchor::Top;
  // The pivot lies on the bubble's edge: of the 48 units of height, 40.8 stick out and 7.2 overlap
  // the body, which hides the seam. Turning about that pivot keeps the same overlap at the top.
  auto& tip = AddImage(bubble, "shapes/pointer", {.anchor = pointer, .size = {80, 48}, .pivot = Vec2(0.5f, 0.85f)});
  // Otherwise the column would stack the pointer as one more piece of content.
  tip.GetRect().SetIgnoreLayout();
  tip.GetNode().SetLocalEuler({0, 0, pointsUp ? 180 : 0}).name = "Pointer";
  return bubble;
}

Layout& Row(UiParent parent, const LayoutStyle& style, const Place& place) { return AddRow(parent, style, place); }

Layout& Column(UiParent parent, const LayoutStyle& style, const Place& place) {
  return AddColumn(parent, style, place);
}

// The square takes its length on both axes, so it serves in a row as well as in a column.
void Spacer(UiParent parent, float length) { AddRect(parent, "Spacer", {.size = Vec2(length)}); }

RectTransform& FitBox(UiParent parent, const Place& place) {
  return AddRect(parent, "FitBox", place).GetNode().Add<Shrinker>().GetRect();
}

Layout& ScrollColumn(UiParent parent, const Place& place, const LayoutStyle& style) {
  // The layout goes on the scrolled content, not on the view, so what is added to the result
  // scrolls.
  return AddScrollView(parent, place).Content().GetNode().Add<Layout>(Layout::Kind::Column, style);
}

}  // namespace lark::kit
