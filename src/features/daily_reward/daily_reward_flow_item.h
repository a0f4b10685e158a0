#pragma once

#include "features/daily_reward/daily_reward_helper.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {

// Offers the day's reward at the first menu visit of the day.
class DailyRewardFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override {
    if (!ConfigSystem::GetBool(ConfigKeys::DailyRewardEnabled) || !DailyRewardHelper::ShouldGetDailyReward()) {
      return Call(onComplete);
    }
    ScreenManager::ShowScreen(ScreenType::DailyRewardScreen, std::move(onComplete));
  }
};

}  // namespace lark::features
