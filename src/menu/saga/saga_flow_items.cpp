#include "menu/saga/saga_flow_items.h"

#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "menu/saga/saga_chest_helper.h"
#include "menu/saga/saga_chest_screen.h"
#include "menu/saga/saga_controller.h"

namespace lark::menu {

// The screen itself sends for the box on the menu, once it stands ready to take it.
void SagaChestFlowItem::Process(Action onComplete) {
  const auto chest = _isAfterWin ? SagaChestHelper::GetDataForLevelWon() : std::nullopt;
  if (!chest) return Call(onComplete);
  ScreenManager::ShowScreen(ScreenType::SagaChestScreen,
                            SagaChestScreenParameters(onComplete, chest->freeRewards, chest->adRewards));
}

void SagaProgressFlowItem::Process(Action onComplete) {
  SagaController* saga = SagaController::Instance();
  if (!saga) return Call(onComplete);
  if (SceneHandler::GetSceneLoadParameter(SceneLoadParametersKeys::AfterWin)) {
    return saga->PlayProgressAnimation(onComplete);
  }
  saga->ShowSagaChest();
  Call(onComplete);
}

}  // namespace lark::menu
