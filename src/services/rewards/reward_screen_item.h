// One reward on the reward screen, and its flight to the menu.
#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "framework/rewards/curved_collect.h"
#include "framework/rewards/reward_tiles.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::services {

class RewardScreenItem : public UiComponent {
 public:
  static RewardScreenItem& Create(RectTransform& slot, RewardData reward);

  const RewardData& GetRewardData() const { return _reward; }
  bool IsCoins() const { return _reward.type == InventoryItemType::Currency1; }

  // Flies to the reward's target, revealing the amount as it lands. Without a target it is revealed at once. The
  // flight outlives the screen; `onComplete` runs at its end.
  void Move(float startDelay, Action onComplete);
  // For coins: the pile shrinks away as its coins leave. Answers how long that takes.
  float PlayDisappear();

 private:
  CurvedCollectData WholeFlight() const;
  CurvedCollectData CoinsFlight() const;

  RewardData _reward;
  RewardTileView* _tile = nullptr;
  Animator* _animator = nullptr;
};

}  // namespace lark::services
