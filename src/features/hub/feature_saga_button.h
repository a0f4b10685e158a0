#pragma once

#include "engine/scene/component.h"
#include "features/hub/base_kivo_feature.h"

namespace lark::kit {
class KivoButton;
}

namespace lark::features {

// A feature's button on the menu. It starts out hidden, and the feature's flow item shows it. Set the three parts
// before its node first becomes active.
class BaseKivoFeatureSagaButton : public Component {
 public:
  explicit BaseKivoFeatureSagaButton(KivoFeature type) : _type(type) {}

  // Switches the button's node and its notification mark.
  virtual void UpdateButtonVisuals(bool isFeatureEnabled);
  void UpdateButtonVisuals() { UpdateButtonVisuals(Feature().IsFeatureEnabled()); }
  virtual Task PlayAppearAnimation() = 0;
  // The hand shows once in an install, at the feature's open level, until the button is tapped.
  void UpdateTutorialHand();

  Ref<kit::KivoButton> kivoButton;
  Ref<Node> notificationIcon;  // optional
  Ref<Node> tutorialHand;      // optional

 protected:
  // Overrides call these two.
  void OnCreate() override;
  void OnDestroy() override;

  virtual void OnClick() = 0;
  // At the end of OnCreate.
  virtual void Prepare(bool /*isFeatureEnabled*/) {}
  // Once a second, also while the button is hidden.
  virtual void OnTimeUpdate() {}

  BaseKivoFeature& Feature() const;

 private:
  KivoFeature _type;
};

}  // namespace lark::features
