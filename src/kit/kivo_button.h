// The behaviour of every button in the game; kit/buttons.h adds the looks. A click raises OnAnyClick, which the sound
// and the vibration answer, and then onClick. While anyone holds an input blocker (a scene load, an ad), all buttons
// stop answering, without changing their looks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/button.h"

namespace lark::kit {

// Each starts the motion into one state, and may be absent.
struct ButtonAnimations {
  Action normal, pressed, disabled;
};

class KivoButton : public Button {
 public:
  // A name may be held several times; each removal gives up one.
  static void AddBlocker(std::string source);
  static void RemoveBlocker(std::string_view source);
  static const std::vector<std::string>& InputBlockers();
  // Every click that counts, before the button's own listeners hear it.
  static Event<>& OnAnyClick();

  bool IsInteractable() const override;
  // The button's own switch, whatever the blockers say.
  bool IsSelfInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  void SetIgnoreInputBlockers(bool ignore) { _ignoreInputBlockers = ignore; }

  // A listener goes when its owner does; without one it stays as long as the button.
  void AddListener(Action callback) { onClick.Subscribe(this, std::move(callback)); }
  void AddListener(Owner owner, Action callback) { onClick.Subscribe(std::move(owner), std::move(callback)); }
  void RemoveListener(const Owner& owner) { onClick.UnsubscribeAll(owner); }
  void ClearListeners() { onClick.Clear(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

  bool animated = true;
  ButtonAnimations animations;

 protected:
  void OnEnable() override;

 private:
  void Play(const Action& animation) const;

  bool _interactable = true;
  bool _ignoreInputBlockers = false;
  bool _isPressed = false;
};

}  // namespace lark::kit
