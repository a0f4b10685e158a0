/*
 * Asks the helper whether the intro is due, once to decide on this step and again when the step
 * runs, and then opens the intro screen of the stage found.
 */
#include "features/win_streak_event/win_streak_event_flow_item.h"

#include "features/win_streak_event/win_streak_event_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {

using Helper = WinStreakEventHelper;

bool WinStreakEventFlowItem::ShouldProcess(bool) {
  std::string source;
  EventStage stage = EventStage::Day;
  return Helper::ShouldShowIntroPopup(false, source, stage);
}

void WinStreakEventFlowItem::Process(Action onComplete) {
  std::string source;
  EventStage stage = EventStage::Day;
  // The answer is asked for anew because this call fills in the source and stage and marks the
  // daily reminder as used. If nothing is due any more, the flow simply goes on.
  if (IsReadyToProcess(_isAfterWin) && Helper::ShouldShowIntroPopup(true, source, stage)) {
    WinStreakEventIntroScreenParameters parameters;
    parameters.source = std::move(source);
    parameters.onComplete = std::move(onComplete);
    ScreenManager::ShowScreen(Helper::IntroScreenType(stage), parameters);
    Helper::ShouldShowNightPopUp() = false;
    return;
  }
  Call(onComplete);
}

std::optional<int> WinStreakEventFlowItem::InFTUETillLevel(int maxLevel) {
  for (int level = LevelHelper::GetLevelIndex() + 1; level <= maxLevel; ++level) {
    if (Helper::IsInFTUELevel(level)) return level;
  }
  return std::nullopt;
}

}  // namespace lark::features
