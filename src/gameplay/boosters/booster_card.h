// The card that drops over the top of the HUD to say what an armed booster wants of the player.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace lark::gameplay {

class BoosterCard : public UiComponent {
 public:
  // Closed. Its button is named "Close".
  static BoosterCard& Add(UiParent parent, Sprite picture, std::string title, std::string sentence, Action onClose);

  void SetOpen(bool isOpen);

 private:
  bool _isOpen = false;
};

}  // namespace lark::gameplay
