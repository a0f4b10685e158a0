#pragma once

#include "framework/screens/base_screen.h"

namespace lark::inline framework {

class KivoButton;

// A screen that only informs. The subclass's Build sets the two buttons, and either then hides it.
class InfoScreen : public BaseScreen {
 protected:
  void OnStart() override;

  KivoButton* exitButton = nullptr;
  KivoButton* bgExitButton = nullptr;
};

}  // namespace lark::inline framework
