#pragma once

#include <optional>

#include "engine/ui/rect_transform.h"
#include "features/hub/feature_saga_button.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

class MultiplierCollectible;

// The tag on the x2 button and pop-up that says what a claim brings: "Free" or "10 Min".
class X2MultiplierVisualUpdater final : public Component {
 public:
  static X2MultiplierVisualUpdater& Create(UiParent parent, const Place& place);
  void Prepare();

 private:
  Text* _text = nullptr;
};

// The menu's x2 button. It shines and counts down while x2 runs, and follows the feature's switch but not its dates.
class X2MultiplierButton final : public BaseKivoFeatureSagaButton {
 public:
  static X2MultiplierButton& Create(UiParent parent);

  X2MultiplierButton() : BaseKivoFeatureSagaButton(KivoFeature::X2Multiplier) {}

  void UpdateButtonVisuals(bool isFeatureEnabled) override;
  // The button stays away until the introduction has flown to it, and takes no notice of the item until that has ended.
  Task PlayAppearAnimation() override;
  void OnCollectEnd() { _isIntro = false; }
  // Sends a token of the factor to the gauge, unless x2 runs.
  void TakeX2Multiplier();

 private:
  void OnAttached() override;
  void AddStates(Node& visuals, Node& shine, Node& timer);
  void OnCreate() override;
  void OnStart() override;
  void OnClick() override;
  void OnTimeUpdate() override { _ribbon->Prepare(); }
  void TrackMultiplierAmount(int secondsLeft);

  Animator* _animator = nullptr;
  X2MultiplierVisualUpdater* _ribbon = nullptr;
  MultiplierCollectible* _token = nullptr;
  std::optional<int> _lastAmount;
  bool _isIntro = false;
};

}  // namespace lark::features
