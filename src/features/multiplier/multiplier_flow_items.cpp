/*
 * Runs the multipliers' parts of the menu flow. Each Process has to see to it that onComplete gets
 * called: at once when there is nothing to show, otherwise by the manager, bar or screen that
 * receives it. A step that did neither would leave the flow waiting.
 */
#include "features/multiplier/multiplier_flow_items.h"

#include "engine/scene/scene.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier/multiplier_screens.h"
#include "features/multiplier/win_streak_multiplier_bar.h"
#include "features/multiplier/win_streak_multiplier_manager.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {
namespace {

constexpr int kFirstOfferLevel = 17;
constexpr int kLevelsPerOffer = 6;

}  // namespace

void MultiplierFlowItem::Process(Action onComplete) {
  // onComplete is passed as a copy, since it is needed again here when CollectibleExists returns
  // false. On true the callback is left to the manager, and calling it here too would continue the
  // flow twice.
  if (!_isAfterWin || !MultiplierManager::CollectibleExists(onComplete)) Call(onComplete);
}

void WinStreakMultiplierFlowItem::Process(Action onComplete) {
  const bool isDue =
      _isAfterWin && WinStreakMultiplierManager::IsOpen() && WinStreakMultiplierManager::GetWinStreak() > 0;
  auto* bar = isDue ? Scene::FindActive<WinStreakMultiplierBar>() : nullptr;
  if (!bar) return Call(onComplete);
  bar->PlayProgressAnimation(std::move(onComplete));
}

void MultiplierIntroFlowItem::ProcessFeatureFlow(Action onComplete) {
  if (!ShouldShowIntroScreen()) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::MultiplierIntroScreen, std::move(onComplete));
}

// While x2 is switched off its pop-up is offered by nothing, as the race's offer is not while the race is off.
bool MultiplierIntroFlowItemAfterSegmentation::ShouldProcess(bool) {
  return MultiplierManager::X2MultiplierEnabled() &&
         LevelHelper::GetLevelIndex() >= MultiplierManager::GetFirstMultipliedLevel() &&
         !MultiplierManager::IsX2Active();
}

void MultiplierIntroFlowItemAfterSegmentation::Process(Action onComplete) {
  const int level = LevelHelper::GetLevelIndex();
  // The open level itself is excluded. The remainder picks 17, 23, 29 and so on: (23 - 17) % 6 is
  // 0, while (24 - 17) % 6 is 1. It is 0 for 11 too, so the lower limit comes from the open level.
  const bool isDue = _isAfterWin && MultiplierManager::X2MultiplierEnabled() &&
                     ConfigSystem::GetBool(ConfigKeys::X2AndLevelRaceAutoPopUpEnabled) &&
                     level > MultiplierManager::X2MultiplierOpenLevel() &&
                     (level - kFirstOfferLevel) % kLevelsPerOffer == 0 &&
                     (_isFinal || !MultiplierManager::IsX2Active());
  if (!isDue) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::MultiplierPopUp,
                            MultiplierPopUpParameters(MultiplierPopUpOpenType::Flow, std::move(onComplete)));
}

}  // namespace lark::features
