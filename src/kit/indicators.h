// Widgets that show an amount.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "kit/theme.h"
#include "kit/views.h"

namespace lark::kit {

// Makes the Text on its node count towards a new number.
class TickingNumber : public Component {
 public:
  // The first number, and any given while the node is inactive, shows at once.
  void SetValue(int value);
  void SetValueNow(int value);
  // Stops counting and shows words instead, such as "Full".
  void SetText(std::string text);

 private:
  void Show(int value);

  std::optional<int> _shown;
  Tween _counting;
};

// A dark pill with an icon at its left end, as at the top of the menu.
class CounterView : public UiComponent {
 public:
  CounterView(Image& icon, Text& text, TickingNumber& number) : icon(icon), text(text), _number(number) {}

  void SetValue(int value) { _number.SetValue(value); }
  void SetValueNow(int value) { _number.SetValueNow(value); }
  void SetText(std::string words) { _number.SetText(std::move(words)); }
  // Bumps the icon, as when a reward lands on it.
  void Bump();

  Image& icon;
  Text& text;
  // With `onTap`: the whole counter as a button, and its green plus.
  ButtonView* button = nullptr;
  Node* plus = nullptr;

 private:
  TickingNumber& _number;
};

CounterView& Counter(UiParent parent, std::string name, Sprite icon, Action onTap = {}, const Place& place = {});

// A small disc with a white rim, for a count or a mark on the corner of a button.
class BadgeView : public UiComponent {
 public:
  BadgeView(PlateView& plate, Text& text) : _plate(plate), _text(text) {}

  // 0 and an empty text hide the badge.
  void SetCount(int count);
  void SetText(std::string text);
  void SetTone(Tone tone);

 private:
  PlateView& _plate;
  Text& _text;
};

BadgeView& Badge(UiParent parent, std::string text = "!", Tone tone = Tone::Red,
                 const Place& place = {.anchor = Anchor::TopRight, .at = {24, 24}});

// A glyph on a disc with a white rim, on the corner of a button: a lock on what is not open yet, for one.
Node& Mark(UiParent parent, Sprite glyph, Tone tone,
           const Place& place = {.anchor = Anchor::BottomRight, .at = {26, -14}});
// The lock on a side button whose feature is not open yet, clear of its label.
Node& LockMark(ButtonView& button);

// Tween(...).Fill(bar, ...) moves it.
class BarView : public UiComponent {
 public:
  BarView(Slider& slider, PlateView& fill, Text& label) : slider(slider), fill(fill), label(label) {}

  float Value() const;
  void SetValue(float fraction);
  // Also writes "3/10" on it.
  void SetProgress(int done, int total);

  Slider& slider;
  PlateView& fill;
  Text& label;
};

BarView& ProgressBar(UiParent parent, Tone tone = Tone::Green, const Place& place = {});

}  // namespace lark::kit
