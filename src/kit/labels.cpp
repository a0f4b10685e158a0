/*
 * Makes the kit's lettering by pairing a text style with a usual size. The plain kinds are a
 * single text under the parent. The others first draw a surface, then size the letters and insets
 * from its height, and return the text, so the surface is reached as the text's parent.
 */
#include "kit/labels.h"

#include "kit/surfaces.h"

namespace lark::kit {

Text& Title(UiParent parent, std::string text, Tone on, const Place& place) {
  return AddText(parent, std::move(text), Outlined(kTitleSize, on), Sized(place, {kBodyWidth, 130}));
}

Text& Headline(UiParent parent, std::string text, Tone tone, const Place& place) {
  return AddText(parent, std::move(text), Festive(kHeadlineSize, tone), Sized(place, {kContentWidth, 230}));
}

Text& Paragraph(UiParent parent, std::string text, const Place& place) {
  return AddText(parent, std::move(text), Wrapped(Plain()), place);
}

Text& Caption(UiParent parent, std::string text, const Place& place) {
  return AddText(parent, std::move(text), Wrapped(Plain(kSmallSize, kSoftInk)), place);
}

Text& Label(UiParent parent, std::string text, float size, const Place& place) {
  return AddText(parent, std::move(text), Outlined(size), place);
}

Text& Ribbon(UiParent parent, std::string text, Tone tone, const Place& place) {
  const Sprite shape("shapes/ribbon");
  auto& ribbon = AddImage(parent, shape, Sized(place, {kContentWidth, shape.Size().y}));
  // Letters and insets follow the ribbon's height: at half the drawing's height the scale is 0.5,
  // the letters are 44 and the side insets 52.
  const float scale = ribbon.GetRect().Height() / shape.Size().y;
  ribbon.SetSliceScale(scale).SetGradient(PaletteOf(tone).light, PaletteOf(tone).base.Shaded(0.92f));
  return AddText(ribbon, std::move(text), Outlined(88 * scale, tone),
                 Stretch({104 * scale, 6 * scale, 104 * scale, 48 * scale}));
}

Text& Pill(UiParent parent, std::string text, Tone tone, const Place& place) {
  auto& pill = Plate(parent, tone, Sized(place, {220, 68}), {.radius = kFullyRound, .lip = 0});
  const float height = pill.GetRect().Height();
  return AddText(pill, std::move(text), Outlined(height * 0.62f, tone), Stretch({height * 0.24f, 0}));
}

Text& TimerPill(UiParent parent, std::string text, const Place& place) {
  Text& label = Pill(parent, std::move(text), Tone::Ink, Sized(place, {330, 84}));
  // Pill insets its text only at the sides, so this is the pill's full height. At 84 the text is
  // then moved to start 88.2 from the left, leaving room for a clock of 102.48 that begins 12
  // outside the edge.
  const float height = label.GetRect().Height();
  label.GetRect().SetPlace(Stretch({height * 1.05f, 0, height * 0.3f, 0}));
  AddImage(Holder(label), "icons/clock", {.anchor = Anchor::Left, .at = {-12, 4}, .size = Vec2(height * 1.22f)});
  return label;
}

Text& Medallion(UiParent parent, std::string text, Tone tone, const Place& place) {
  RectTransform& disc = AddRect(parent, "Medallion", Sized(place, Vec2(316)));
  const float size = disc.Height();
  const Palette& palette = PaletteOf(tone);
  // Drawn first and lowered by 4.5% of the size, 14.22 at the usual 316, so that only its lower
  // edge shows beneath the disc drawn over it.
  AddImage(disc, "shapes/circle", {.anchor = Anchor::Fill, .at = {0, -size * 0.045f}}, palette.lip);
  AddImage(disc, "shapes/circle", Stretch()).SetGradient(palette.light, palette.base);
  return AddText(disc, std::move(text), Outlined(size * 0.52f, tone), Stretch(size * 0.1f));
}

}  // namespace lark::kit
