/*
 * Says when the platform is open and turns level results into moves on the ladder. The helper
 * makes its own checks for an inactive platform, so the handlers forward without any.
 */
#include "features/multiplier_platform/multiplier_platform_manager.h"

#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"

namespace lark::features {

bool MultiplierPlatformManager::IsFeatureEnabled() const {
  // The opening level itself counts: if it is 10, index 10 passes and 9 does not.
  return LevelHelper::GetLevelIndex() >= GetOpenLevel() &&
         ConfigSystem::GetBool(ConfigKeys::MultiplierPlatform_IsEnabled);
}

bool MultiplierPlatformManager::ShouldShowIntroScreenInFlow() const {
  return IsFeatureEnabled() && !MultiplierPlatformHelper::GetIntroScreenShown();
}

void MultiplierPlatformManager::ProcessLevelWin(Parameters&) { MultiplierPlatformHelper::AddStreak(1); }

void MultiplierPlatformManager::ProcessLevelLose(Parameters&) { MultiplierPlatformHelper::ResetStreak(); }

// A game killed in mid-level costs the streak just as a loss does.
void MultiplierPlatformManager::OnGameOpenAfterInGameKill(GameType) { MultiplierPlatformHelper::ResetStreak(); }

}  // namespace lark::features
