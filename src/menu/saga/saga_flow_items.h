// The level map's two steps of the menu's flow: the chest of the level just won, then the box of the next one.
#pragma once

#include "framework/flow/flow_item.h"

namespace lark::menu {

class SagaChestFlowItem final : public IFlowItem {
 public:
  explicit SagaChestFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
};

// After a win the next level's box drops into place; otherwise it simply stands there.
class SagaProgressFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override;
};

}  // namespace lark::menu
