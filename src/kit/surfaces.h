// What things stand on, and how they line up. Every plate in the game is one white rounded drawing, tinted and stacked.
#pragma once

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "kit/theme.h"
#include "kit/views.h"

namespace lark::kit {

// As a radius: as round as the size allows, which makes a pill or a disc.
inline constexpr float kFullyRound = 10000;

// The place with `size` filling in the sides that it leaves at 0 and does not stretch.
Place Sized(Place place, Vec2 size);

// A flat rounded rectangle.
Image& Rounded(UiParent parent, const Place& place, Color color, float radius = kFullyRound);

struct PlateStyle {
  float radius = 52;
  float lip = 16;  // How much of its height is the darker edge below.
  bool gloss = false;
  bool shadow = false;
};

// A raised, shaded surface. Give its node a Layout to have it fit its content.
class PlateView : public UiComponent {
 public:
  PlateView(Tone tone, const PlateStyle& style) : _tone(tone), _style(style) {}

  Tone GetTone() const { return _tone; }
  void SetTone(Tone tone);

 private:
  void OnAttached() override;

  Tone _tone;
  PlateStyle _style;
  Image* _lip = nullptr;
  Image* _face = nullptr;
};

PlateView& Plate(UiParent parent, Tone tone, const Place& place = Stretch(), const PlateStyle& style = {});
// A plate that stacks what is put on it, and fits around that where the place gives no size.
PlateView& Card(UiParent parent, Tone tone = Tone::White, const Place& place = {.anchor = Anchor::FillWidth});
// A low plate as wide as its column; place things on it by their anchors.
PlateView& ListRow(UiParent parent, Tone tone = Tone::White, float height = 150);
// A hollow in paper that stacks what is put in it.
Layout& Well(UiParent parent, const Place& place = {.anchor = Anchor::FillWidth});
// A white speech bubble that stacks its content, with a pointer at the middle of its Top or Bottom side. The pointer is
// the child "Pointer".
Layout& Bubble(UiParent parent, const Place& place, Anchor pointer = Anchor::Bottom);

// These fit around their children; see engine/ui/layout.h.
Layout& Row(UiParent parent, const LayoutStyle& style = {.spacing = kGap}, const Place& place = {});
Layout& Column(UiParent parent, const LayoutStyle& style = {.spacing = kGap}, const Place& place = {});
void Spacer(UiParent parent, float length);
// A rectangle that scales its children down, about their pivots, when they would not fit in it.
RectTransform& FitBox(UiParent parent, const Place& place = Stretch());
// A column that scrolls. Its ScrollView is FindInParents<ScrollView>().
Layout& ScrollColumn(UiParent parent, const Place& place = Stretch(),
                     const LayoutStyle& style = {.spacing = kGap, .padding = kMargin, .align = Anchor::Top});

}  // namespace lark::kit
