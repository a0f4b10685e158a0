// Switches and text fields.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/text_field.h"
#include "kit/buttons.h"

namespace lark::kit {

// A sliding switch. A tap flips it and reports the new state; SetOn only shows one.
class ToggleView : public ButtonView {
 public:
  bool IsOn() const { return _isOn; }
  void SetOn(bool isOn);

  Event<bool> onChanged;

 private:
  void OnAttached() override;
  void Flip();
  Vec2 KnobPosition() const;

  bool _isOn = false;
  Image* _track = nullptr;
  PlateView* _knob = nullptr;
  Text* _state = nullptr;
  Tween _sliding;
};

ToggleView& Toggle(UiParent parent, std::string name, bool isOn, std::function<void(bool)> onChanged,
                   const Place& place = {});
// A list row with a glyph (or none), a label, and a toggle named after the label.
ToggleView& ToggleRow(UiParent parent, Sprite glyph, const std::string& label, bool isOn,
                      std::function<void(bool)> onChanged);

// A framed field in the theme's lettering; the options' style is not used. The frame is the parent of its node.
TextField& InputField(UiParent parent, TextFieldOptions options, const Place& place = {.anchor = Anchor::FillWidth});

}  // namespace lark::kit
