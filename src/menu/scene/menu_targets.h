// The two places that most rewards fly to, and how they answer.
#pragma once

#include "framework/rewards/reward_target.h"
#include "kit/views.h"

namespace lark::menu {

// Bumps its coin at each arrival.
class CoinBarRewardTarget final : public RewardTarget {
 public:
  explicit CoinBarRewardTarget(kit::CounterView& counter);

  void OnSingleComplete(InventoryItemType) override;
  void OnSequenceComplete(InventoryItemType) override {}

 private:
  kit::CounterView& _counter;
};

// Takes in whatever is used in a level, and reacts when a flight has ended.
class PlayButtonRewardTarget final : public RewardTarget {
 public:
  PlayButtonRewardTarget(RectTransform& landing, Action react);

  void OnSingleComplete(InventoryItemType) override {}
  void OnSequenceComplete(InventoryItemType) override { _react(); }

 private:
  Action _react;
};

// The counter "Coins": it follows the visible amount and is the coins' target. With `onTap` it has a plus.
kit::CounterView& CoinBar(UiParent parent, Action onTap = {}, const Place& place = {});

}  // namespace lark::menu
