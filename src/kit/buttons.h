// Buttons. All of them squash under the finger, sound, and turn grey after SetInteractable(false). The node's name is
// the name that tests tap: prefer the common words Accept, Close, Continue, Claim, Play, Retry, Home, Skip, Coins, Ad.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "kit/kivo_button.h"
#include "kit/theme.h"
#include "kit/views.h"

namespace lark::kit {

inline constexpr Vec2 kButtonSize{820, 196};
inline constexpr Vec2 kHalfButtonSize{426, 176};  // two fit side by side in a pop-up
inline constexpr Vec2 kSmallButtonSize{300, 132};

struct ButtonOptions {
  std::string name;  // The label without its blanks, unless given.
  Sprite icon;       // Before the label.
  Place place;
};

class ButtonView : public KivoButton {
 public:
  // The part that squashes; put extra looks here. The button's own node is free to be scaled by others.
  Node& Face() const { return *_face; }

  // Each needs a button that was made with that part.
  void SetTone(Tone tone);
  void SetLabel(std::string text);
  // An empty text hides the price; no sprite suits a store price.
  void SetPrice(std::string text, Sprite currency = "icons/coin");
  void SetPrice(int coins) { SetPrice(std::to_string(coins)); }
  // No sprite hides it.
  void SetIcon(Sprite icon);
  Text& GetLabel() const { return *_label; }
  Image& GetIcon() const { return *_icon; }

 protected:
  void OnAttached() override;

 private:
  friend struct ButtonMaker;

  void Release();
  void Paint();

  Node* _face = nullptr;
  Ref<PlateView> _plate;
  Ref<Text> _label, _price;
  Ref<Image> _icon, _currency;
  Tone _tone{};
  bool _labelIsOnPlate = false;
  Tween _squash;
};

// The lettering follows the height, and shrinks when the width is too small for it.
ButtonView& Button(UiParent parent, std::string label, Tone tone, Action onTap, ButtonOptions options = {});
// Named "Coins" and "Ad" unless the options say otherwise. The label may be empty. A screen takes its ad button
// from services::RewardedAdButton, which adds the skip-ad ticket.
ButtonView& PriceButton(UiParent parent, std::string label, int coins, Action onTap, ButtonOptions options = {});
ButtonView& AdButton(UiParent parent, std::string label, Action onTap, ButtonOptions options = {});
// Underlined words, for the quiet way out. Pass kWhite off paper.
ButtonView& LinkButton(UiParent parent, std::string label, Action onTap, ButtonOptions options = {},
                       Color color = kSoftInk);

// A rounded square or a disc with a glyph or an icon on it.
ButtonView& IconButton(UiParent parent, std::string name, Sprite icon, Tone tone, Action onTap,
                       const Place& place = {});
ButtonView& RoundButton(UiParent parent, std::string name, Sprite icon, Tone tone, Action onTap,
                        const Place& place = {});
ButtonView& CloseButton(UiParent parent, Action onTap, const Place& place = {});
// An icon button with a dark label below it, as at the sides of the menu. An empty label hides its pill.
ButtonView& SideButton(UiParent parent, std::string name, Sprite icon, Tone tone, std::string label, Action onTap,
                       const Place& place = {});
// A button with no looks: build them on its Face().
ButtonView& Tappable(UiParent parent, std::string name, Action onTap, const Place& place = Stretch());

}  // namespace lark::kit
