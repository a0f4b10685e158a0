/*
 * Builds tappable nodes whose looks lie on a separate face, and keeps those looks in step with
 * presses, tone and interactable state. The factories go through Tappable() for the node and its
 * listener; ButtonMaker then hangs plate, icon and labels on the face and leaves references to
 * them in ButtonView. The node needs its size by then, as plates and icons are measured from its
 * height. Later setters work through those references, so a button takes just the ones whose parts
 * it was given.
 */
#include "kit/buttons.h"

#include <algorithm>

#include "kit/labels.h"
#include "kit/surfaces.h"

namespace lark::kit {
namespace {

constexpr Vec2 kSquashed{0.95f, 0.9f};
constexpr float kPressSeconds = 0.07f;
constexpr float kReleaseSeconds = 0.28f;

// Shares of a button's height.
constexpr float kLipShare = 0.085f;
// At the usual height of 196 the corners get a radius of about 57, the lettering a size of 80 and
// the icon 98.
constexpr float kRadiusShare = 0.29f;
constexpr float kTextShare = 0.41f;
constexpr float kIconShare = 0.5f;

// Blanks go from the fallback alone: "Play Again" becomes PlayAgain, while a given name stays as
// it is.
std::string NameFor(const ButtonOptions& options, std::string fallback) {
  std::erase(fallback, ' ');
  return options.name.empty() ? fallback : options.name;
}

void ShowText(Text& label, std::string text, Node& holder) {
  holder.SetActive(!text.empty());
  label.SetText(std::move(text));
}

void ShowSprite(Image& image, Sprite sprite) { image.SetSprite(sprite).GetNode().SetActive(static_cast<bool>(sprite)); }

}  // namespace

// Puts the parts on a bare button.
struct ButtonMaker {
  // Answers the part of the face above the lip.
  Place AddPlate(Tone tone, bool isDisc) const {
    const float height = button.GetRect().Height();
    // The lip stops growing at 20, which a height of about 235 reaches.
    const float lip = std::min(height * kLipShare, 20.0f);
    button._tone = tone;
    button._plate = Plate(
        button.Face(), tone, Stretch(),
        {.radius = isDisc ? kFullyRound : height * kRadiusShare, .lip = lip, .gloss = !isDisc, .shadow = !isDisc});
    return Stretch({0, 0, 0, lip});
  }

  void AddLine(Tone tone) const {
    const float height = button.GetRect().Height();
    Place room = AddPlate(tone, false);
    room.size.x -= height * 0.36f;
    Layout& row = AddRow(FitBox(button.Face(), room), {.spacing = height * 0.11f});
    const Place icon{.size = Vec2(height * kIconShare)};
    const TextStyle style = Outlined(height * kTextShare, tone);
    button._icon = AddImage(row, {}, icon);
    button._label = AddText(row, "", style);
    button._currency = AddImage(row, {}, icon);
    button._price = AddText(row, "", style);
    button._labelIsOnPlate = true;
    // Hides the coin and the price until a caller sets one; Button() sets the icon and the label
    // right after.
    button.SetPrice("");
  }

  void AddIcon(Sprite icon, Tone tone, bool isDisc) const {
    Place room = AddPlate(tone, isDisc);
    const bool isGlyph = icon.Name().starts_with("glyphs/");
    // A glyph gets the wider margin: at height 154 it loses about 59 units each way, another icon
    // about 25.
    room.size -= button.GetRect().Height() * (isGlyph ? 0.38f : 0.16f);
    button._icon = AddImage(button.Face(), icon, room).SetPreserveAspect(true);
  }

  // Leaves _labelIsOnPlate false, so that Paint() keeps the label's own outline.
  void UseLabel(Text& label) const { button._label = label; }

  ButtonView& button;
};

void ButtonView::OnAttached() {
  KivoButton::OnAttached();
  _face = &AddRect(*this, "Face").GetNode();
  animations.normal = animations.disabled = [this] { Release(); };
  animations.pressed = [this] {
    _squash.Kill();
    _squash = Tween(this).Unscaled().Lasting().Scale(_face, kSquashed, kPressSeconds);
  };
}

void ButtonView::Release() {
  // Comes before the early return: a button switched off while at rest has no scale to restore,
  // but still has to change colour.
  Paint();
  _squash.Kill();
  if (_face->LocalScale() == Vec3(1)) return;
  _squash = Tween(this).Unscaled().Lasting().Scale(_face, 1, kReleaseSeconds).Ease(Ease::OutBack);
}

void ButtonView::Paint() {
  if (!_plate) return;
  // Grey is worked out afresh here and not stored in _tone, so the tone can return once the button
  // is interactable again. A button with `animated` off keeps its colours.
  const bool isGrey = animated && !IsSelfInteractable();
  const Tone tone = isGrey ? Tone::Grey : _tone;
  _plate->SetTone(tone);
  for (const Ref<Image>& image : {_icon, _currency}) {
    if (image) image->SetGrey(isGrey);
  }
  if (!_labelIsOnPlate) return;
  for (const Ref<Text>& text : {_label, _price}) text->SetOutlineColor(PaletteOf(tone).lip);
}

void ButtonView::SetTone(Tone tone) {
  _tone = tone;
  Paint();
}

void ButtonView::SetLabel(std::string text) {
  // A plate without lettering of its own means that the label sits in a pill, which has to vanish
  // along with an empty text. A link has no plate, so its label is hidden by itself.
  const bool hasPill = _plate && !_labelIsOnPlate;
  ShowText(*_label, std::move(text), hasPill ? Holder(*_label) : _label->GetNode());
}

void ButtonView::SetPrice(std::string text, Sprite currency) {
  // Has to run before the text is moved, as an empty text hides the coin too.
  ShowSprite(*_currency, text.empty() ? Sprite() : currency);
  ShowText(*_price, std::move(text), _price->GetNode());
}

void ButtonView::SetIcon(Sprite icon) { ShowSprite(*_icon, icon); }

ButtonView& Tappable(UiParent parent, std::string name, Action onTap, const Place& place) {
  auto& button = AddRect(parent, std::move(name), place).GetNode().Add<ButtonView>();
  button.AddListener(std::move(onTap));
  return button;
}

ButtonView& Button(UiParent parent, std::string label, Tone tone, Action onTap, ButtonOptions options) {
  ButtonView& button = Tappable(parent, NameFor(options, label), std::move(onTap), Sized(options.place, kButtonSize));
  ButtonMaker{button}.AddLine(tone);
  button.SetIcon(options.icon);
  button.SetLabel(std::move(label));
  return button;
}

ButtonView& PriceButton(UiParent parent, std::string label, int coins, Action onTap, ButtonOptions options) {
  // Fixed before the call, or Button() would name the node after its label.
  options.name = NameFor(options, "Coins");
  ButtonView& button = Button(parent, std::move(label), Tone::Green, std::move(onTap), std::move(options));
  button.SetPrice(coins);
  return button;
}

ButtonView& AdButton(UiParent parent, std::string label, Action onTap, ButtonOptions options) {
  options.name = NameFor(options, "Ad");
  if (!options.icon) options.icon = "glyphs/video";
  return Button(parent, std::move(label), Tone::Blue, std::move(onTap), std::move(options));
}

ButtonView& LinkButton(UiParent parent, std::string label, Action onTap, ButtonOptions options, Color color) {
  ButtonView& button = Tappable(parent, NameFor(options, label), std::move(onTap), Sized(options.place, {600, 100}));
  ButtonMaker{button}.UseLabel(AddText(button.Face(), "<u>" + label + "</u>", Plain(52, color), Stretch()));
  return button;
}

ButtonView& IconButton(UiParent parent, std::string name, Sprite icon, Tone tone, Action onTap, const Place& place) {
  ButtonView& button = Tappable(parent, std::move(name), std::move(onTap), Sized(place, {144, 154}));
  ButtonMaker{button}.AddIcon(icon, tone, false);
  return button;
}

ButtonView& RoundButton(UiParent parent, std::string name, Sprite icon, Tone tone, Action onTap, const Place& place) {
  ButtonView& button = Tappable(parent, std::move(name), std::move(onTap), Sized(place, {130, 142}));
  ButtonMaker{button}.AddIcon(icon, tone, true);
  return button;
}

ButtonView& CloseButton(UiParent parent, Action onTap, const Place& place) {
  return RoundButton(parent, "Close", "glyphs/close", Tone::Red, std::move(onTap), place);
}

ButtonView& SideButton(UiParent parent, std::string name, Sprite icon, Tone tone, std::string label, Action onTap,
                       const Place& place) {
  ButtonView& button = IconButton(parent, std::move(name), icon, tone, std::move(onTap), Sized(place, {186, 198}));
  const Place below{.anchor = Anchor::BottomEdge, .at = {0, -30}, .size = {14, 60}};
  // The pill starts empty and SetLabel() fills it, so an empty label takes the hiding path too.
  ButtonMaker{button}.UseLabel(Pill(button.Face(), "", Tone::Ink, below));
  button.SetLabel(std::move(label));
  return button;
}

}  // namespace lark::kit
