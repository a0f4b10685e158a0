// The places that most rewards fly to, and how they answer.
#pragma once

#include "framework/rewards/reward_target.h"
#include "kit/views.h"

namespace lark::services {

// A counter's icon as the place where those items land. It bumps at each arrival.
class CounterRewardTarget : public RewardTarget {
 public:
  CounterRewardTarget(kit::CounterView& counter, RewardTargetType type, const std::vector<InventoryItemType>& items);

  void OnSingleComplete(InventoryItemType) override;
  void OnSequenceComplete(InventoryItemType) override {}

 protected:
  kit::CounterView& counter;
};

class CoinBarRewardTarget final : public CounterRewardTarget {
 public:
  explicit CoinBarRewardTarget(kit::CounterView& counter)
      : CounterRewardTarget(counter, RewardTargetType::CoinBar, {InventoryItemType::Currency1}) {}
};

// Takes in whatever is used or worn in a level, and reacts when a flight has ended.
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

}  // namespace lark::services
