#pragma once

#include "framework/rewards/collectible.h"

namespace lark::features {

// A token that carries a factor to the gauge. Its owner registers it with MultiplierManager, and the menu flow starts
// it.
class MultiplierCollectible final : public CollectibleBase {
 public:
  static MultiplierCollectible& Create(UiParent parent, const Place& place = {});

  void UpdateMultiplierAmount(float factor);
  // Without a gauge it counts as landed at once.
  void GoToTarget() override;
  float GetTotalTime() const override { return time + startDelay; }

  bool isMoveSelf = false;    // Off, a copy flies.
  bool isLevelBatch = false;  // The token is switched off as its copy leaves.

 private:
  void OnTargetReached();

  Text* _text = nullptr;
  float _multiplyAmount = 1;
};

}  // namespace lark::features
