// The looks that hyper-charge and hyperstrike share: the information pop-up with its locked face, the activation
// celebration that flies the power-up to the play button, the menu's button with its bar, and the play button's glow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "features/power_up/power_up.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

struct PowerUpLook {
  std::string title;  // "Hypercharge"
  Sprite icon;
  kit::Tone tone;
};

// The information pop-up. The lock face stands in for the rest while the power-up has not opened.
struct PowerUpInfoView {
  kit::PopupView* popup = nullptr;
  Node* content = nullptr;
  Node* activationInfo = nullptr;  // the bar and its count, while the power-up is off
  kit::BarView* progress = nullptr;
  Text* infoText = nullptr;
  kit::ButtonView* continueButton = nullptr;
  Node* lockPanel = nullptr;
  Text* lockText = nullptr;
  kit::ButtonView* lockBackButton = nullptr;

  // Shows `done` of `total`, or the locked face.
  void Show(bool isOpen, int done, int total) const;
};

PowerUpInfoView BuildPowerUpInfo(Node& root, const PowerUpLook& look, Action onContinue, Action onExit,
                                 Action onLockBack);

// Celebrates the activation; Continue flies the icon to the play button and calls `onLanded` when it arrives there.
class PowerUpActivationView : public Component {
 public:
  static PowerUpActivationView& Build(Node& root, const PowerUpLook& look, std::string sentence, Action onContinue);
  void FlyToPlayButton(Action onLanded);

 private:
  Image* _icon = nullptr;
};

// What a power-up's rules tell the menu's button and the play button.
struct PowerUpMenuRules {
  PowerUpRules& (*rules)();  // the button leaves the menu while they say it is not enabled
  // The count that the bar shows as the menu opens, before the flow fills it; none for "Active".
  std::optional<int> (*shownOnStart)(bool isAfterWin);
  // The play button waits for the activation's flight before it lights up.
  bool (*playButtonWaits)(bool isAfterWin);
  ScreenType infoScreen;
};

// The menu's button: the power-up's picture over a bar that counts the wins, or says "Active". The flow asks it to
// fill after a win; after the win that switched the power-up on it says "Active" only once the activation has reached
// the play button.
class PowerUpButton : public UiComponent {
 public:
  static constexpr const char* kActiveText = "Active";

  PowerUpButton(const PowerUpLook& look, PowerUpMenuRules rules) : _look(look), _rules(rules) {}

  static PowerUpButton& Add(UiParent parent, std::string name, const PowerUpLook& look, PowerUpMenuRules rules);

 private:
  void OnAttached() override;
  void OnCreate() override;
  void Prepare(bool isAfterWin);
  void ShowCount(int done);
  void ShowActive();
  // Fills the bar to the count after a pause, with the filling sound, then tells the flow.
  void PlayFill();

  PowerUpLook _look;
  PowerUpMenuRules _rules;
  kit::ButtonView* _button = nullptr;
  kit::BarView* _bar = nullptr;
  Node* _glow = nullptr;
  Node* _lock = nullptr;
  Tween _fill;
};

// The play button's glow while a power-up is on, and the burst that plays as it switches on.
class PowerUpPlayButtonExtension : public Component {
 public:
  explicit PowerUpPlayButtonExtension(PowerUpMenuRules rules) : _rules(rules) {}

  // `rim` is how far its rim reaches past the button; where two power-ups are on, both rims show.
  static PowerUpPlayButtonExtension& Add(Node& playButton, Color color, float rim, PowerUpMenuRules rules);

  bool IsLit() const;

 private:
  void OnStart() override;
  void SetActiveEffects(bool isShown);
  // The burst of the activation; it also lights the glow.
  void PlayActivation();

  PowerUpMenuRules _rules;
  Node* _effects = nullptr;
  Node* _onActivationEffects = nullptr;
};

}  // namespace lark::features
