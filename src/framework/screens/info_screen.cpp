/*
 * Makes either exit button hide the screen once it starts; a button left null is skipped.
 */
#include "framework/screens/info_screen.h"

#include "kit/kivo_button.h"

namespace lark::inline framework {

void InfoScreen::OnStart() {
  for (kit::KivoButton* button : {exitButton, bgExitButton}) {
    if (button) button->AddListener(Closer());
  }
}

}  // namespace lark::inline framework
