#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "kit/views.h"

namespace lark::features {

// A small pill with a coin and the amount of a reward, built on its own node.
class LeagueRewardBar : public UiComponent {
 public:
  void Prepare(const RewardData& data);
  RectTransform& CoinImageRect() const;

 private:
  void OnAttached() override;

  kit::CounterView* _counter = nullptr;
};

}  // namespace lark::features
