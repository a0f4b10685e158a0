#pragma once

#include "framework/flow/flow_item.h"
#include "framework/levels/star_collection_adapter.h"
#include "framework/rewards/collectible.h"

namespace lark::features {

// The menu step that flies the last level's stars to their bar, and waits for them.
class CollectibleFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override {
    const bool hasProgress = StarCollectionAdapter::Get().getLastAddedProgress() != 0;
    if (!hasProgress || !CollectibleHelper::CollectibleExists(onComplete)) Call(onComplete);
  }
};

}  // namespace lark::features
