/*
 * Handles presses, clicks and the list of input blockers, which all buttons share through one
 * state of the run. A button answers when its own switch is on and the list is empty, or when it
 * ignores blockers. Motions follow the button's own switch and its presses, so adding a blocker
 * plays nothing.
 */
#include "kit/kivo_button.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/app_run.h"

namespace lark::kit {
namespace {

struct State {
  std::vector<std::string> blockers;
  Event<> onAnyClick;
};

}  // namespace

void KivoButton::AddBlocker(std::string source) { RunState<State>().blockers.push_back(std::move(source)); }

void KivoButton::RemoveBlocker(std::string_view source) {
  auto& blockers = RunState<State>().blockers;
  const auto last = std::find(blockers.rbegin(), blockers.rend(), source);
  // The search runs from the back, so the latest of several equal names goes. A reverse iterator's
  // base is one element further on, hence the step; an unknown name changes nothing.
  if (last != blockers.rend()) blockers.erase(std::next(last).base());
}

const std::vector<std::string>& KivoButton::InputBlockers() { return RunState<State>().blockers; }

Event<>& KivoButton::OnAnyClick() { return RunState<State>().onAnyClick; }

bool KivoButton::IsInteractable() const {
  return _interactable && (_ignoreInputBlockers || RunState<State>().blockers.empty());
}

void KivoButton::SetInteractable(bool interactable) {
  if (std::exchange(_interactable, interactable) == interactable) return;
  Play(interactable ? animations.normal : animations.disabled);
}

// Not by IsInteractable: a new scene's buttons are enabled while the load still holds its blocker.
void KivoButton::OnEnable() { Play(_interactable ? animations.normal : animations.disabled); }

void KivoButton::OnPointerDown(const PointerEvent&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  Play(animations.pressed);
  _isPressed = true;
}

void KivoButton::OnPointerUp(const PointerEvent&) {
  if (std::exchange(_isPressed, false)) Play(animations.normal);
}

void KivoButton::OnPointerClick(const PointerEvent&) {
  // Asked again here, since a blocker may have come between the press and the click.
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnAnyClick().Raise();
  onClick.Raise();
}

void KivoButton::Play(const Action& animation) const {
  if (animated) Call(animation);
}

}  // namespace lark::kit
