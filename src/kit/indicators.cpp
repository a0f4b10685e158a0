/*
 * Builds small widgets that show an amount or a mark. A builder function draws the parts, sized
 * from the height the outer rect gets, so a place with its own size scales them too. Where the
 * widget changes later, the builder adds a view to the outer node that holds references to those
 * parts. A counter's numbers go through a component on the text's node that remembers the number
 * on screen, so the next count starts there.
 */
#include "kit/indicators.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kit/buttons.h"
#include "kit/motions.h"
#include "kit/surfaces.h"

namespace lark::kit {
namespace {

constexpr float kCountingSeconds = 0.4f;
constexpr int kLargestBadgeCount = 99;
// A mark's parts, as shares of its height.
constexpr float kMarkRim = 7.0f / 92;
constexpr float kMarkLip = 5.0f / 92;
constexpr float kMarkGlyph = 50.0f / 92;
constexpr float kMarkRise = 2.0f / 92;

Node& AddPlus(UiParent parent, float size) {
  auto& disc = Plate(parent, Tone::Green, {.anchor = Anchor::Right, .at = {-8, 0}, .size = {size, size + 5}},
                     {.radius = kFullyRound, .lip = 5});
  AddImage(disc, "glyphs/plus", {.at = {0, 2}, .size = Vec2(size * 0.62f)});
  return disc.GetNode();
}

}  // namespace

void TickingNumber::SetValue(int value) {
  if (!_shown || !GetNode().IsActiveInHierarchy()) return SetValueNow(value);
  // Stopped before the comparison: a count from 10 to 20 that has reached 14 must stay there when
  // 14 is asked for, not run on to 20.
  _counting.Kill();
  if (value == *_shown) return;
  _counting = Tween(this).Unscaled().Lasting().Count(*_shown, value, kCountingSeconds, [this](int n) { Show(n); });
}

void TickingNumber::SetValueNow(int value) {
  _counting.Kill();
  Show(value);
}

void TickingNumber::SetText(std::string text) {
  _counting.Kill();
  // With no number remembered, the next SetValue shows at once instead of counting from a number
  // the words have replaced.
  _shown.reset();
  GetNode().Get<Text>().SetText(std::move(text));
}

void TickingNumber::Show(int value) {
  _shown = value;
  GetNode().Get<Text>().SetText(std::to_string(value));
}

// Qualified, since the plain name would find this method and not the function in kit/motions.h.
void CounterView::Bump() { kit::Bump(icon); }

CounterView& Counter(UiParent parent, std::string name, Sprite icon, Action onTap, const Place& place) {
  const Place sized = Sized(place, {onTap ? 320 : 280, 92});
  ButtonView* button = onTap ? &Tappable(parent, name, std::move(onTap), sized) : nullptr;
  RectTransform& rect = button ? button->GetRect() : AddRect(parent, name, sized);
  Node& face = button ? button->Face() : rect.GetNode();

  const float height = rect.Height();
  const float plusSize = height * 0.76f;
  Rounded(face, Stretch({height * 0.3f, 0, 0, 0}), kInk.WithAlpha(0.74f));
  // At the usual height of 92 the text starts 101.2 from the left and ends 27.6 from the right, or
  // 83.92 where the plus stands.
  Text& text = AddText(face, "", {.size = height * 0.56f},
                       Stretch({height * 1.1f, 0, button ? plusSize + 14 : height * 0.3f, 0}));
  // At that height the icon is 104.88 wide and centred 46 from the left, so it sticks out 6.44
  // past the edge.
  Image& image = AddImage(
      face, icon, {.anchor = Anchor::Left, .at = {height / 2, 0}, .size = Vec2(height * 1.14f), .pivot = kCenterPivot});

  auto& counter = rect.GetNode().Add<CounterView>(image, text, text.GetNode().Add<TickingNumber>());
  counter.button = button;
  if (button) counter.plus = &AddPlus(face, plusSize);
  return counter;
}

void BadgeView::SetCount(int count) {
  // Counts below 0 hide the badge as 0 does; 99 is written out and 100 becomes "99+".
  SetText(count <= 0 ? "" : count > kLargestBadgeCount ? "99+" : std::to_string(count));
}

void BadgeView::SetText(std::string text) {
  GetNode().SetActive(!text.empty());
  _text.SetText(std::move(text));
}

void BadgeView::SetTone(Tone tone) {
  _plate.SetTone(tone);
  _text.SetOutlineColor(PaletteOf(tone).lip);
}

BadgeView& Badge(UiParent parent, std::string text, Tone tone, const Place& place) {
  Image& rim = Rounded(parent, Sized(place, Vec2(84)), kWhite);
  rim.GetNode().name = "Badge";
  const float height = rim.GetRect().Height();
  PlateView& plate = Plate(rim, tone, Stretch(height * 0.07f), {.radius = kFullyRound, .lip = 0});
  Text& label = AddText(rim, "", Outlined(height * 0.56f, tone), Stretch({height * 0.14f, 0}));
  auto& badge = rim.GetNode().Add<BadgeView>(plate, label);
  // Set through the view, so that an empty text hides the badge from the start.
  badge.SetText(std::move(text));
  return badge;
}

Node& Mark(UiParent parent, Sprite glyph, Tone tone, const Place& place) {
  Image& rim = Rounded(parent, Sized(place, Vec2(84)), kWhite);
  rim.GetNode().name = "Mark";
  const float height = rim.GetRect().Height();
  // A height of 92 gives a rim of 7, a lip of 5 and a glyph of 50 raised by 2; other heights scale
  // these.
  Plate(rim, tone, Stretch(height * kMarkRim), {.radius = kFullyRound, .lip = height * kMarkLip});
  AddImage(rim, std::move(glyph), {.at = {0, height * kMarkRise}, .size = Vec2(height * kMarkGlyph)});
  return rim.GetNode();
}

Node& LockMark(ButtonView& button) {
  return Mark(button.Face(), "glyphs/lock", Tone::Ink, {.anchor = Anchor::BottomRight, .at = {26, 44}});
}

float BarView::Value() const { return slider.Value(); }

void BarView::SetValue(float fraction) {
  slider.SetValue(fraction);
  // The fill is longer than its travel by one thickness, so at 0 a round stub would still show.
  fill.GetNode().SetActive(slider.Value() > 0);
}

void BarView::SetProgress(int done, int total) {
  // A total of 0 or less shows a full bar and avoids dividing by zero.
  SetValue(total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1);
  label.SetText(fmt::format("{}/{}", done, total));
}

BarView& ProgressBar(UiParent parent, Tone tone, const Place& place) {
  Image& track = Rounded(parent, Sized(place, {760, 84}), kWhite);
  track.SetGradient(PaletteOf(Tone::Ink).lip, PaletteOf(Tone::Ink).light).GetNode().name = "Bar";
  const float height = track.GetRect().Height();
  const float rim = height * 0.11f;
  const float thickness = height - 2 * rim;

  // The fill reaches back past the start of its travel, so that its round ends are never squeezed.
  RectTransform& travel = AddRect(track, "Travel", Stretch({rim + thickness, rim, rim, rim}));
  RectTransform& filled = AddRect(travel, "Filled");
  auto& slider = travel.GetNode().Add<Slider>(&filled);
  // At a height of 84 the rim is 9.24 and the thickness 65.52. The travel starts at 74.76, and
  // reaching back 65.52 brings the fill to the rim.
  PlateView& fill = Plate(filled, tone, Stretch({-thickness, 0, 0, 0}), {.radius = kFullyRound, .lip = rim * 0.6f});
  Rounded(fill, {.anchor = Anchor::TopEdge, .at = {0, -rim * 0.8f}, .size = {-thickness * 0.6f, thickness * 0.24f}},
          kWhite.WithAlpha(0.35f));

  Text& label = AddText(track, "", Outlined(height * 0.6f), Stretch({height / 2, 0}));
  auto& bar = track.GetNode().Add<BarView>(slider, fill, label);
  bar.SetValue(0);
  return bar;
}

}  // namespace lark::kit
