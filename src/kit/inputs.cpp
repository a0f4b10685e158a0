/*
 * Builds a sliding switch, a list row that holds one, and a framed text field. The switch draws
 * its parts when it is attached, and SetOn puts them all into one state at once. A tap goes
 * through Flip, which calls SetOn, then slides the knob over from where it was and raises the
 * event. The text field's frame changes colour with focus.
 */
#include "kit/inputs.h"

#include "engine/ui/text.h"
#include "kit/surfaces.h"

namespace lark::kit {
namespace {

constexpr Vec2 kToggleSize{230, 104};
constexpr float kSlideSeconds = 0.18f;

}  // namespace

void ToggleView::OnAttached() {
  ButtonView::OnAttached();
  const Vec2 size = GetRect().Size();
  _track = &Rounded(Face(), Stretch(), kWhite);
  _state = &AddText(Face(), "", {.size = size.y * 0.4f}, {.size = {size.x - size.y - 16, size.y}});
  _knob = &Plate(Face(), Tone::White, {.size = {size.y - 20, size.y - 14}}, {.radius = kFullyRound, .lip = 6});
  AddListener([this] { Flip(); });
}

// Measured from the middle: 230 by 104 gives (230 - 104) / 2 = 63 to the right when on, and 63 to
// the left when off.
Vec2 ToggleView::KnobPosition() const { return {(GetRect().Width() - GetRect().Height()) / (_isOn ? 2 : -2), 0}; }

void ToggleView::SetOn(bool isOn) {
  _isOn = isOn;
  // A slide still running would carry the knob on to its old goal.
  _sliding.Kill();
  const Palette& palette = PaletteOf(isOn ? Tone::Green : Tone::Grey);
  _track->SetGradient(Lerp(palette.base, palette.lip, 0.6f), palette.base);
  _state->SetText(isOn ? "ON" : "OFF");
  _state->GetRect().SetAnchoredPosition({GetRect().Height() * (isOn ? -0.42f : 0.42f), 0});
  _knob->GetRect().SetAnchoredPosition(KnobPosition());
}

void ToggleView::Flip() {
  // Read before SetOn, which puts the knob at its goal; a tap in mid-slide thus starts from where
  // the knob is.
  const Vec2 from = _knob->GetRect().AnchoredPosition();
  SetOn(!_isOn);
  _sliding =
      Tween(this).Unscaled().Slide(_knob->GetRect(), KnobPosition(), kSlideSeconds).From(from).Ease(Ease::OutBack);
  // Raised last, so a listener that calls SetOn to undo the tap also stops the slide, and no
  // second event follows.
  onChanged.Raise(_isOn);
}

ToggleView& Toggle(UiParent parent, std::string name, bool isOn, std::function<void(bool)> onChanged,
                   const Place& place) {
  // The rect gets its size before the component is added, because OnAttached measures it to draw
  // the parts.
  auto& toggle = AddRect(parent, std::move(name), Sized(place, kToggleSize)).GetNode().Add<ToggleView>();
  toggle.SetOn(isOn);
  toggle.onChanged.Subscribe(toggle, std::move(onChanged));
  return toggle;
}

ToggleView& ToggleRow(UiParent parent, Sprite glyph, const std::string& label, bool isOn,
                      std::function<void(bool)> onChanged) {
  PlateView& row = ListRow(parent, Tone::White, 168);
  if (glyph) {
    AddImage(row, glyph, {.anchor = Anchor::Left, .at = {kGap, 4}, .size = Vec2(88)}, PaletteOf(Tone::Blue).base);
  }
  AddText(row, label, Wrapped(Plain(kBodySize, kInk, TextAlign::Left)),
          Stretch({glyph ? 152 : kGap, 10, kToggleSize.x + 2 * kGap, 18}));
  std::string name = label;
  std::erase(name, ' ');
  return Toggle(row, std::move(name), isOn, std::move(onChanged), {.anchor = Anchor::Right, .at = {-kGap, 4}});
}

TextField& InputField(UiParent parent, TextFieldOptions options, const Place& place) {
  const Color restColor = PaletteOf(Tone::White).lip;
  Image& frame = Rounded(parent, Sized(place, {kBodyWidth, options.multiLine ? 460 : 140}), restColor, 42);
  // Inset by 7 with a radius of 42 - 7 = 35, which keeps the rim equally wide round the corners.
  Rounded(frame, Stretch(7), kWhite, 35);
  options.style = Plain(options.multiLine ? 52 : kBodySize, kInk, TextAlign::Left);
  if (options.multiLine) options.style.vertical = VerticalAlign::Top;
  options.padding = {kGap, 24};

  TextField& field = AddTextField(frame, std::move(options));
  field.onFocus.Subscribe(frame, [&frame] { frame.SetColor(PaletteOf(Tone::Blue).base); });
  field.onEndEdit.Subscribe(frame, [&frame, restColor](const std::string&) { frame.SetColor(restColor); });
  return field;
}

}  // namespace lark::kit
