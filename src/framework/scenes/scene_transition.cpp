/*
 * Keeps cover and uncover calls paired, so that repeated ones play nothing twice.
 */
#include "framework/scenes/scene_transition.h"

namespace lark::inline framework {

void SceneTransition::Appear(Action onComplete) {
  if (std::exchange(_isActive, true)) return Call(onComplete);
  _onComplete = std::move(onComplete);
  PlayAppear();
}

void SceneTransition::Disappear() {
  if (std::exchange(_isActive, false)) PlayDisappear();
}

// Emptied before the call, so each action runs once.
void SceneTransition::OnAppearExit() { Call(std::exchange(_onComplete, {})); }

}  // namespace lark::inline framework
