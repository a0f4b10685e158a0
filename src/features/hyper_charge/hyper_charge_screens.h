// What the menu shows of the hyper-charge: the information pop-up, the activation, the button with its bar and the
// play button's glow while it is on.
#pragma once

#include "features/power_up/power_up_looks.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

class HyperChargeScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void ContinueButtonClicked() { Finish(); }
  void ExitButtonClicked() { Finish(); }

  PowerUpInfoView _view;
};

class HyperChargeActivationScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void PrepareOnce() override;
  // Completes when the power-up has flown to the play button.
  void ContinueButtonClicked();

  PowerUpActivationView* _view = nullptr;
};

// The menu's button, which leaves the menu while the feature is off, and the play button's glow.
void AddHyperChargeButton(UiParent parent);
void AddHyperChargeToPlayButton(Node& playButton);
// Start-up hook: the looks of the warnings that losing a level would end the hyper-charge.
void DefineHyperChargeWarningViews();

}  // namespace lark::features
