/*
 * Fills the rules adapter's slots with multiplier, streak and energy functions, so that the rules
 * can use these features through the adapter alone.
 */
#include "gameplay/scene/rules_features.h"

#include "features/energy/energy_analytics.h"
#include "features/multiplier/multiplier_manager.h"
#include "features/multiplier_platform/multiplier_platform_helper.h"
#include "gameplay/rules/rules_adapter.h"

namespace lark::gameplay {

void ConnectRulesToFeatures() {
  using features::MultiplierManager;
  using features::MultiplierPlatformHelper;
  RulesAdapter& adapter = RulesAdapter::Get();
  // The functions are stored, not called, so a value is worked out when the rules ask, not at
  // start-up.
  adapter.totalMultiplier = MultiplierManager::CurrentTotalMultiplier;
  adapter.platformMultiplier = MultiplierPlatformHelper::TryGetCurrentStageStreakMultiplier;
  adapter.isX2Active = MultiplierManager::IsX2Active;
  adapter.platformStreak = MultiplierPlatformHelper::GetCurrentStreakCount;
  adapter.bonusMoves = MultiplierPlatformHelper::TryGetStreakAdditionalMovePlayAnimation;
  adapter.energyStatus = features::EnergyAnalyticsHelper::GetCurrentEnergyStatus;
}

}  // namespace lark::gameplay
