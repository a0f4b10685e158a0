#pragma once

#include "framework/screens/base_screen.h"

namespace lark::kit {
class KivoButton;
}

namespace lark::inline framework {

// A screen that only informs. The subclass's Build sets the two buttons, and either then hides it.
class InfoScreen : public BaseScreen {
 protected:
  void OnStart() override;

  kit::KivoButton* exitButton = nullptr;
  kit::KivoButton* bgExitButton = nullptr;
};

}  // namespace lark::inline framework
