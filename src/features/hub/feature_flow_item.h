#pragma once

#include "features/hub/base_kivo_feature.h"
#include "framework/flow/flow_item.h"

namespace lark::features {

// A feature's step of the menu flow. As the menu loads it refreshes the feature's state and shows or hides its button.
class BaseKivoFeatureFlowItem : public IFlowItem, public IKivoFlowItem {
 public:
  explicit BaseKivoFeatureFlowItem(KivoFeature type) : _type(type) {}

  Task PreProcess() override;
  void Process(Action onComplete) override;

 protected:
  // Opens a screen that ends by calling `onComplete`, or calls it at once. An error is logged and the flow goes on.
  virtual void ProcessFeatureFlow(Action onComplete) = 0;

  BaseKivoFeature& Feature() const;
  // As the menu found it.
  KivoFeatureState FeatureState() const { return _featureState; }
  bool ShouldShowIntroScreen() const { return Feature().ShouldShowIntroScreenInFlow(); }
  void UpdateButtonVisual() const;

 private:
  KivoFeature _type;
  KivoFeatureState _featureState = KivoFeatureState::Disabled;
};

}  // namespace lark::features
