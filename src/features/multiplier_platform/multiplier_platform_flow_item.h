#pragma once

#include <functional>

#include "features/hub/feature_flow_item.h"

namespace lark::features {

// How the flow and the intro screen reach the menu's wheel, which sets the last two while it is in the scene.
struct MultiplierPlatformWheelAdapter {
  static MultiplierPlatformWheelAdapter& Get();

  // The wheel calls this when its animation ends.
  Action onAnimationCompleted;
  // Each plays an animation, and then calls its argument: the pending climb or fall; the first appearance.
  std::function<void(Action)> onUpdateVisualsStart;
  std::function<void(Action)> onAppearAnimationStart;
};

// Introduces the platform, or has the wheel play what the last level did to it.
class MultiplierPlatformFlowItem final : public BaseKivoFeatureFlowItem {
 public:
  MultiplierPlatformFlowItem() : BaseKivoFeatureFlowItem(KivoFeature::MultiplierPlatform) {}

 private:
  void ProcessFeatureFlow(Action onComplete) override;
};

}  // namespace lark::features
