// The behaviour of every button in the game; kit/buttons.h adds the looks. A click sounds, vibrates and raises onClick.
// While anyone holds an input blocker (a scene load, an ad), all buttons stop answering, without changing their looks.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/button.h"

namespace lark::inline framework {

enum class AudioType;
enum class HapticType;

// Each starts the motion into one state, and may be absent.
struct ButtonAnimations {
  Action normal, pressed, disabled;
};

class KivoButton : public Button {
 public:
  KivoButton();

  // A name may be held several times; each removal gives up one.
  static void AddBlocker(std::string source);
  static void RemoveBlocker(std::string_view source);
  static void DebugInputBlockers();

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

  AudioType audioType;
  HapticType hapticType;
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

}  // namespace lark::inline framework
