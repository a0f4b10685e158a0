// The multipliers' steps of the menu flow.
#pragma once

#include "features/hub/feature_flow_item.h"

namespace lark::features {

// After a win, flies the registered tokens to the gauge.
class MultiplierFlowItem final : public IFlowItem {
 public:
  explicit MultiplierFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
};

// After a win, moves the streak's bar on.
class WinStreakMultiplierFlowItem final : public IFlowItem {
 public:
  explicit WinStreakMultiplierFlowItem(bool isAfterWin) : _isAfterWin(isAfterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
};

// Introduces x2 after the win that reaches its open level.
class MultiplierIntroFlowItem final : public BaseKivoFeatureFlowItem {
 public:
  MultiplierIntroFlowItem() : BaseKivoFeatureFlowItem(KivoFeature::X2Multiplier) {}

 private:
  void ProcessFeatureFlow(Action onComplete) override;
};

// Offers x2 after every sixth win while x2 is switched on. The final item of its group does so even while x2 runs.
class MultiplierIntroFlowItemAfterSegmentation final : public IFlowItem {
 public:
  MultiplierIntroFlowItemAfterSegmentation(bool isAfterWin, bool isFinal)
      : _isAfterWin(isAfterWin), _isFinal(isFinal) {}
  bool ShouldProcess(bool isAfterWin) override;
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin, _isFinal;
};

}  // namespace lark::features
