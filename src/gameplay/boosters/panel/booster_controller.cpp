/*
 * Holds the panel's shared state in one per-run object and passes news between the buttons and the
 * game mode. Buttons register under their type and report their state changes, from which the
 * selection is worked out here. The mode's calls travel the other way, through the registered
 * button or an event.
 */
#include "gameplay/boosters/panel/booster_controller.h"

#include <algorithm>
#include <map>

#include "engine/core/app_run.h"
#include "framework/scenes/scene_handler.h"
#include "gameplay/boosters/panel/booster_button.h"

namespace lark::gameplay::booster_panel {
namespace {

// A scene load resets the selection and the blocks, but conditions stay until they are replaced.
struct State : Object {
  State() {
    SceneHandler::OnSceneLoad().Subscribe(this, [this](SceneType) {
      blocks.clear();
      active = BoosterType::None;
    });
  }

  BoosterType active = BoosterType::None;
  std::map<BoosterType, Ref<BoosterButton>> buttons;
  std::map<BoosterType, std::vector<BoosterType>> blocks;
  std::map<BoosterType, std::function<bool()>> conditions;
  Event<BoosterType> onBoosterUsed;
  Event<BoosterType, StateChange> onBoosterStateChanged;
};

State& Panel() { return RunState<State>(); }

}  // namespace

BoosterType BoosterController::ActiveBoosterType() { return Panel().active; }
Event<BoosterType>& BoosterController::OnBoosterUsed() { return Panel().onBoosterUsed; }
Event<BoosterType, StateChange>& BoosterController::OnBoosterStateChanged() { return Panel().onBoosterStateChanged; }

// The lookup adds an empty entry for a type that has no button, and the check then makes this a
// no-op.
void BoosterController::PlayFinished(BoosterType type) {
  if (const Ref<BoosterButton> button = Panel().buttons[type]) button->RefreshState(false, true);
}

void BoosterController::AddBoosterBlock(BoosterType type, BoosterType blockType) {
  Panel().blocks[type].push_back(blockType);
}

void BoosterController::SetAvailabilityCondition(BoosterType type, std::function<bool()> condition) {
  Panel().conditions[type] = std::move(condition);
}

void BoosterController::RegisterBoosterButton(BoosterType type, BoosterButton& button) {
  Panel().buttons[type] = button;
}

// A button that has been replaced must not take its successor off the list, hence the comparison.
void BoosterController::UnregisterBoosterButton(BoosterType type, const BoosterButton& button) {
  if (Panel().buttons[type] == &button) Panel().buttons.erase(type);
}

void BoosterController::TriggerOnBoosterStateChanged(BoosterType type, StateChange change) {
  // What happens to another button leaves the selection as it is.
  if (IsSelected(change.after)) {
    // Set ahead of the event, so that listeners already read the new selection.
    Panel().active = type;
  } else if (Panel().active == type) {
    Panel().active = BoosterType::None;
  }
  OnBoosterStateChanged().Raise(type, change);
}

void BoosterController::RefreshAll() {
  // A button must not unregister during its refresh: erasing its entry would invalidate the
  // iterator of this loop.
  for (const auto& [type, button] : Panel().buttons) {
    if (button) button->RefreshState(false, false);
  }
}

bool BoosterController::IsBlocked(BoosterType type) {
  return std::ranges::any_of(Panel().blocks[type], [](BoosterType other) {
    const Ref<BoosterButton> button = Panel().buttons[other];
    return button && button->CurrentState() == BoosterButtonState::Playing;
  });
}

bool BoosterController::MeetsCondition(BoosterType type) {
  // A type without a condition gets an empty function here, which counts as met.
  const std::function<bool()>& condition = Panel().conditions[type];
  return !condition || condition();
}

}  // namespace lark::gameplay::booster_panel
