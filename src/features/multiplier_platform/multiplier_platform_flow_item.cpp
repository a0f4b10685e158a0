/*
 * Decides what the platform does on its turn in the feature flow: show the intro, let the wheel
 * play a pending animation, or pass straight on. Whichever way is taken, onComplete is handed over
 * or called, since the flow waits for it.
 */
#include "features/multiplier_platform/multiplier_platform_flow_item.h"

#include "engine/core/app_run.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {
namespace {

// A player who knows the win-streak multiplier, which the platform replaces, first gets to win one more level.
bool IsTimeForIntro() {
  return LevelHelper::GetLevelIndex() < ConfigSystem::GetInt(ConfigKeys::WinStreakMultiplierOpenLevel) ||
         MultiplierPlatformHelper::GetMultiplierPlatformIs1LevelCompleted();
}

}  // namespace

MultiplierPlatformWheelAdapter& MultiplierPlatformWheelAdapter::Get() {
  return RunState<MultiplierPlatformWheelAdapter>();
}

void MultiplierPlatformFlowItem::ProcessFeatureFlow(Action onComplete) {
  constexpr ScreenType kIntro = ScreenType::MultiplierPlatformIntroScreen;
  auto& wheel = MultiplierPlatformWheelAdapter::Get();
  wheel.onAnimationCompleted = onComplete;
  if (ShouldShowIntroScreen()) {
    // An intro that is due but has to wait for a first win falls through to the plain completion
    // below; the wheel's animation is not tried instead.
    if (IsTimeForIntro() && ScreenManager::IsDefined(kIntro)) return ScreenManager::ShowScreen(kIntro, onComplete);
  } else if (Feature().IsFeatureEnabled() && wheel.onUpdateVisualsStart) {
    return wheel.onUpdateVisualsStart(onComplete);
  }
  Call(onComplete);
}

}  // namespace lark::features
