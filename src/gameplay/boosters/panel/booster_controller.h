// The generic booster panel: a bar of buttons, each a small state machine, for a game mode to build on. It shares
// nothing with the HUD's boosters, and no level uses it yet. A mode that does reads ActiveBoosterType, calls
// TriggerOnBoosterUsed when the booster takes effect and PlayFinished when that is over.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "gameplay/rules/booster_type.h"

namespace lark::gameplay::booster_panel {

class BoosterButton;

enum class BoosterButtonState {
  None = -1,
  Available = 0,
  Locked = 1,
  Exhausted = 2,
  Selected = 3,
  Playing = 4,
  Unavailable = 5,
  AvailableTimed = 6,
  SelectedTimed = 7,
};

constexpr bool IsSelected(BoosterButtonState state) {
  return state == BoosterButtonState::Selected || state == BoosterButtonState::SelectedTimed;
}
constexpr bool IsAvailable(BoosterButtonState state) {
  return state == BoosterButtonState::Available || state == BoosterButtonState::AvailableTimed;
}

struct StateChange {
  BoosterButtonState before, after;
};

class BoosterController {
 public:
  // ---- For the game mode. A scene load clears the selection and the blocks. ----

  static BoosterType ActiveBoosterType();
  static void TriggerOnBoosterUsed(BoosterType type) { OnBoosterUsed().Raise(type); }
  static void PlayFinished(BoosterType type);
  // Clicks on `type` are dropped while `blockType` is playing.
  static void AddBoosterBlock(BoosterType type, BoosterType blockType);
  // While it answers false the button is Unavailable.
  static void SetAvailabilityCondition(BoosterType type, std::function<bool()> condition);

  static Event<BoosterType>& OnBoosterUsed();
  static Event<BoosterType, StateChange>& OnBoosterStateChanged();

  // ---- For the buttons ----

  // Replaces an earlier button of the type.
  static void RegisterBoosterButton(BoosterType type, BoosterButton& button);
  static void UnregisterBoosterButton(BoosterType type, const BoosterButton& button);
  static void TriggerOnBoosterStateChanged(BoosterType type, StateChange change);
  static void RefreshAll();
  static bool IsBlocked(BoosterType type);
  static bool MeetsCondition(BoosterType type);
};

}  // namespace lark::gameplay::booster_panel
