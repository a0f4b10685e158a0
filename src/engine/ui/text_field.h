#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/input/input.h"
#include "engine/text/text_style.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

class Image;
class Text;

struct TextFieldOptions {
  TextStyle style{.color = kBlack, .align = TextAlign::Left};
  std::string placeholder;
  Insets padding{32, 16};
  bool multiLine = false;
  int maxLength = 0;                      // In characters; 0 is no limit.
  std::function<bool(char32_t)> accepts;  // Filters what is typed.
};

// Editable text, with no frame of its own. A tap gives it the keyboard; a touch elsewhere, Escape, Enter in a single
// line, or being hidden ends the edit. Text that outgrows the rectangle scrolls to keep the caret in sight.
class TextField final : public UiComponent, public PointerHandler {
 public:
  explicit TextField(TextFieldOptions options = {});

  static TextField* Focused();
  bool IsFocused() const { return Focused() == this; }
  void Focus();
  void Blur();

  std::string GetText() const;
  // Neither filtered nor reported through onChanged.
  void SetText(std::string_view text);

  // What the keyboard does.
  void Type(std::string_view text);
  void Press(Key key);
  void OnPointerClick(const PointerEvent& event) override;

  Event<> onFocus;
  Event<const std::string&> onChanged;
  Event<const std::string&> onEndEdit;
  // Typing dropped something: a sign that the filter refuses, or one past the length limit.
  Event<> onRefused;

 private:
  void OnAttached() override;
  void OnDisable() override { Blur(); }
  void OnResized() override { Refresh(); }
  void Update() override;

  int Length() const { return static_cast<int>(_codes.size()); }
  void Erase(int index);
  void MoveCaret(int index);
  void MoveCaretByLines(int lines);
  void Refresh();

  TextFieldOptions _options;
  std::u32string _codes;
  int _caretIndex = 0;
  float _blinkTime = 0;
  RectTransform* _window = nullptr;
  Text* _text = nullptr;
  Text* _placeholder = nullptr;
  Image* _caret = nullptr;
};

TextField& AddTextField(UiParent parent, TextFieldOptions options, const Place& place = Stretch());

}  // namespace lark::inline engine
