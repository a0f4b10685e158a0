/*
 * Keeps a menu button in step with the race and opens whichever race screen is due.
 * AddLevelRaceButton builds the button with its dot and lock and hands them to the component,
 * which holds them by reference. While the component is enabled, a timer redraws dot, lock and
 * label from LevelRaceHelper, so no race state is kept here.
 */
#include "features/level_race/screens/level_race_button.h"

#include "features/level_race/level_race_helper.h"
#include "framework/flow/dynamic_flow.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "kit/kit.h"

namespace lark::features {
namespace {

constexpr const char* kLabel = "Race";

}  // namespace

void LevelRaceButton::OnCreate() {
  if (!LevelRaceHelper::IsEnable()) GetNode().SetActive(false);
  GetNode().Get<kit::ButtonView>().AddListener(Bind(&LevelRaceButton::OnClick));
  _notification.SetText("");
}

void LevelRaceButton::OnEnable() {
  // Draws the current state at once instead of leaving it to the timer.
  UpdateNotification();
  TimerHelper::RegisterToTimer(this, Bind(&LevelRaceButton::UpdateNotification));
}

// Pairs with OnEnable: `this` is the key of the registration in both calls.
void LevelRaceButton::OnDisable() { TimerHelper::UnregisterFromTimer(this); }

// In a race the label counts down to its end, so the menu shows that the race is on and how long is left.
void LevelRaceButton::UpdateNotification() {
  _notification.SetText(LevelRaceHelper::IsNotificationAvailable() ? "!" : "");
  _lock.SetActive(!LevelRaceHelper::IsEntryLevelPassed());
  // The time is asked as well as the state, so an ended race that still counts as InRace gets the
  // plain label.
  const bool isRacing = LevelRaceHelper::GetState() == LevelRaceState::InRace && !LevelRaceHelper::IsEnded();
  _button.SetLabel(isRacing ? DateTimeUtils::GetSecondsString(LevelRaceHelper::GetRemainingSeconds()) : kLabel);
}

void LevelRaceButton::OnClick() {
  // When the flow system takes the event, no screen is opened here.
  if (DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent::LevelRace)) return;
  ScreenManager::ShowScreen(LevelRaceHelper::GetScreenTypeToOpen(), Action());
}

void AddLevelRaceButton(UiParent parent) {
  auto& button = kit::SideButton(parent, "LevelRace", "level_race/flag", kit::Tone::Purple, kLabel, {});
  kit::BadgeView& dot = kit::Badge(button.Face());
  Node& lock = kit::LockMark(button);
  button.GetNode().Add<LevelRaceButton>(button, dot, lock);
}

}  // namespace lark::features
