#pragma once

#include "framework/flow/flow_item.h"

namespace lark::services {

// Pops up the special offer after a win at its levels.
class SpecialOfferFlowItem final : public IFlowItem {
 public:
  explicit SpecialOfferFlowItem(bool afterWin) : _afterWin(afterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _afterWin;
};

}  // namespace lark::services
