#pragma once

#include "features/hub/base_kivo_feature.h"
#include "features/multiplier/multiplier_manager.h"

namespace lark::features {

// The x2 item's entry in the feature hub. Its state decides only whether the introduction shows.
class X2MultiplierFeature final : public BaseKivoFeature {
 public:
  X2MultiplierFeature() : BaseKivoFeature(KivoFeature::X2Multiplier) {}

  bool IsUserInFeature() const override { return MultiplierManager::IsX2Active(); }
  bool ShouldShowTutorialHand() const override { return false; }
};

}  // namespace lark::features
