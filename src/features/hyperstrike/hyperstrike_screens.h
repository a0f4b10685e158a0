// What the menu shows of the hyperstrike: the information pop-up and its tooltip, the activation, the button with its
// bar and the play button's glow while it is on.
#pragma once

#include <vector>

#include "features/power_up/power_up_looks.h"
#include "framework/screens/base_screen.h"

namespace lark::features {

class HyperstrikeScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void QuitScreen() { Finish(); }

  PowerUpInfoView _view;
  std::vector<Node*> _progressBarDividers;
};

class HyperstrikeActivationScreen final : public OnCompleteScreen {
  void Build(Node& root) override;
  void PrepareOnce() override;
  // Completes when the power-up has flown to the play button.
  void OnContinueClicked();

  PowerUpActivationView* _view = nullptr;
};

// Says how the bar fills; a tap anywhere closes it.
class HyperstrikeTooltipScreen final : public BaseScreen {
  void Build(Node& root) override;
  void PrepareOnce() override;

  Text* _levelCountText = nullptr;
};

// The menu's button, which leaves the menu while the feature is off, and the play button's glow.
void AddHyperstrikeButton(UiParent parent);
void AddHyperstrikeToPlayButton(Node& playButton);

}  // namespace lark::features
