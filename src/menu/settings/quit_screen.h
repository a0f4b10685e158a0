// Asks before the player gives up a level, and shows what that costs.
#pragma once

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::menu {

class QuitScreen : public BaseScreen {
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnQuitClicked();

  Node* _warnings = nullptr;
  Text* _subTitle = nullptr;
};

}  // namespace lark::menu
