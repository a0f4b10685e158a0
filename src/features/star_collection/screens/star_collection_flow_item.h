#pragma once

#include "features/star_collection/screens/star_collection_screens.h"
#include "features/star_collection/star_collection_helper.h"
#include "framework/flow/flow_item.h"
#include "framework/screens/screen_manager.h"

namespace lark::features {

// Meets the player with the next event once the last one has ended; the event screen that follows completes it.
class StarCollectionFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override {
    if (!StarCollectionHelper::IsOpen() || !StarCollectionHelper::IsEventFinished()) return Call(onComplete);
    ScreenManager::ShowScreen(ScreenType::StarCollectionIntroScreen, StarCollectionIntroParameters(onComplete));
  }
};

}  // namespace lark::features
