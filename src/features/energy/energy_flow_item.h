#pragma once

#include "features/energy/energy_helper.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {

// Introduces energy to a player who knew the game without it.
class EnergySystemFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override {
    if (!EnergyHelper::IsExistPopUpDue()) return Call(onComplete);
    ScreenManager::ShowScreen(ScreenType::EnergyExistPopUpScreen, std::move(onComplete));
  }
};

}  // namespace lark::features
