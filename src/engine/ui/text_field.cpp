/*
 * Edits a string of code points at one caret and shows it in a masked window. Typing, erasing and
 * caret keys end in MoveCaret, which clamps the index, restarts the blink and calls Refresh to
 * bring the children into line with _codes. The focus is a single shared reference, and Focus
 * blurs its former holder first. The children are made in OnAttached, so whatever leads to Refresh
 * needs an attached field.
 */
#include "engine/ui/text_field.h"

#include <algorithm>

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace lark::inline engine {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr float kCaretWidth = 6;
constexpr float kPlaceholderAlpha = 0.4f;
// Room between the text and the mask, for the caret and the tails of letters.
constexpr float kBleed = 12;

// One reference for all fields instead of a flag in each, so that two can't both count as focused.
struct State {
  Ref<TextField> focused;
};

bool IsControl(char32_t code) { return code < U' ' || code == 0x7F; }

}  // namespace

TextField::TextField(TextFieldOptions options) : _options(std::move(options)) {}

void TextField::OnAttached() {
  UiComponent::OnAttached();
  TextStyle style = _options.style;
  // Typed tags stay plain letters, so caret indices in the layout match those in _codes.
  style.markup = false;
  style.wrap = _options.multiLine;
  style.vertical = _options.multiLine ? VerticalAlign::Top : VerticalAlign::Middle;

  RectTransform& masked = AddRect(*this, "Mask", Stretch(_options.padding));
  // The mask grows by 12 on each side and the window inside is inset by 12, so the window keeps
  // the size that the padding leaves.
  masked.SetSizeDelta(masked.SizeDelta() + 2 * kBleed);
  masked.GetNode().Add<Mask>();
  _window = &AddRect(masked, "Window", Stretch(kBleed));
  _placeholder = &AddText(*_window, _options.placeholder, style, Stretch());
  _placeholder->SetAlpha(kPlaceholderAlpha);
  // Set after the placeholder is made, so only the typed text gives up shrinking; it scrolls
  // instead.
  style.shrink = false;
  _text = &AddText(*_window, "", style, Stretch());
  _caret = &AddImage(*_text, {}, {.size = {kCaretWidth, style.size}}, style.color);
  Refresh();
}

TextField* TextField::Focused() { return RunState<State>().focused.Get(); }

void TextField::Focus() {
  if (IsFocused() || !IsActiveAndEnabled()) return;
  if (TextField* other = Focused()) other->Blur();
  RunState<State>().focused = this;
  MoveCaret(Length());
  onFocus.Raise();
}

void TextField::Blur() {
  if (!IsFocused()) return;
  // Cleared before onEndEdit, so a listener that calls Blur again returns at once.
  RunState<State>().focused = nullptr;
  Refresh();
  onEndEdit.Raise(GetText());
}

std::string TextField::GetText() const { return EncodeUtf8(_codes); }

void TextField::SetText(std::string_view text) {
  _codes = DecodeUtf8(text);
  MoveCaret(Length());
}

void TextField::Type(std::string_view text) {
  std::u32string typed;
  bool refused = false;
  for (const char32_t code : DecodeUtf8(text)) {
    // Compares with >= because SetText may have gone past the limit. With a limit of 5 and 3
    // characters there, typing "abcd" adds "ab" and stops at "c".
    if (_options.maxLength > 0 && Length() + std::ssize(typed) >= _options.maxLength) {
      refused = true;
      break;
    }
    const bool isWritable = code == U'\n' ? _options.multiLine : !IsControl(code);
    if (isWritable && (!_options.accepts || _options.accepts(code))) {
      typed += code;
    } else {
      // The sign is skipped and the rest goes on: "1a2" through a filter for digits types "12" and
      // raises onRefused once.
      refused = true;
    }
  }
  if (!typed.empty()) {
    _codes.insert(_caretIndex, typed);
    MoveCaret(_caretIndex + static_cast<int>(typed.size()));
    onChanged.Raise(GetText());
  }
  // After the change, so that a listener to both ends on the refusal.
  if (refused) onRefused.Raise();
}

void TextField::Press(Key key) {
  switch (key) {
    case Key::Backspace:
      return Erase(_caretIndex - 1);
    case Key::Delete:
      return Erase(_caretIndex);
    case Key::Enter:
      return _options.multiLine ? Type("\n") : Blur();
    case Key::Escape:
      return Blur();
    case Key::Left:
      return MoveCaret(_caretIndex - 1);
    case Key::Right:
      return MoveCaret(_caretIndex + 1);
    case Key::Up:
      return MoveCaretByLines(1);
    case Key::Down:
      return MoveCaretByLines(-1);
    case Key::Home:
      return MoveCaret(0);
    case Key::End:
      return MoveCaret(Length());
  }
}

void TextField::OnPointerClick(const PointerEvent& event) {
  // The tap that gives the focus leaves the caret at the end, ready to go on typing.
  if (IsFocused()) MoveCaret(_text->Lines().IndexAt(_text->GetNode().ToLocal(Vec3(event.world, 0))));
  // Does nothing if the field already has the focus, so the caret stays where the click put it.
  Focus();
}

void TextField::Update() {
  if (!IsFocused()) return;
  _blinkTime = Repeat(_blinkTime + Time::UnscaledDelta(), kBlinkPeriod);
  // Lit for the first half of each period; as MoveCaret sets the time to 0, the caret is visible
  // right after a keystroke.
  _caret->SetEnabled(_blinkTime < kBlinkPeriod / 2);
}

void TextField::Erase(int index) {
  // Lets Press pass an index unchecked: Backspace at the start gives -1, Delete at the end gives
  // Length().
  if (index < 0 || index >= Length()) return;
  _codes.erase(index, 1);
  MoveCaret(index);
  onChanged.Raise(GetText());
}

void TextField::MoveCaret(int index) {
  _caretIndex = std::clamp(index, 0, Length());
  _blinkTime = 0;
  Refresh();
}

void TextField::MoveCaretByLines(int lines) {
  const TextLayout::Caret caret = _text->Lines().CaretAt(_caretIndex);
  // Up is positive here, which is why Key::Up passes 1. The caret's centre moves by one line
  // height, and IndexAt finds the character there.
  const float rise = static_cast<float>(lines) * caret.height * _options.style.lineHeight;
  MoveCaret(_text->Lines().IndexAt(caret.center + Vec2(0, rise)));
}

void TextField::Refresh() {
  // Comes first, as the caret and size below are read from the layout of the new text.
  _text->SetText(GetText());
  _placeholder->SetEnabled(_codes.empty());
  _caret->SetEnabled(IsFocused());

  const TextLayout::Caret caret = _text->Lines().CaretAt(_caretIndex);
  _caret->GetRect().SetAnchoredPosition(caret.center);

  // Scrolls no further than it takes to bring the caret into the window.
  const Vec2 reach = glm::max((_window->Size() - Vec2(0, caret.height)) / 2.0f, Vec2(0));
  const Vec2 overflow = glm::max(_text->Lines().Size() - _window->Size(), Vec2(0));
  // Starts from the present scroll, so the text stays put while the caret moves within the window.
  // The limit pulls it back when text was deleted.
  const Vec2 kept = glm::clamp(_text->GetRect().AnchoredPosition(), -overflow, overflow);
  // In a window 200 wide, reach is 100; a caret at 130 allows scrolls from -230 to -30, so 0
  // becomes -30 and the caret stands on the edge.
  const Vec2 scroll = glm::clamp(kept, -reach - caret.center, reach - caret.center);
  _text->GetRect().SetAnchoredPosition(IsFocused() ? scroll : Vec2(0));
}

TextField& AddTextField(UiParent parent, TextFieldOptions options, const Place& place) {
  return AddRect(parent, "TextField", place).GetNode().Add<TextField>(std::move(options));
}

}  // namespace lark::inline engine
