// The card that drops over the top of the HUD to say what an armed booster wants of the player.
#pragma once

#include <optional>
#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"

namespace lark::gameplay {

class BoosterCard : public UiComponent {
 public:
  // Closed. Its button is named "Close".
  static BoosterCard& Add(UiParent parent, Sprite picture, std::string title, std::string sentence, Action onClose);

  void SetOpen(bool isOpen);

  // What the card will say, until it is made.
  struct Words {
    Sprite picture;
    std::string title;
    std::string sentence;
    Action onClose;
  };
  explicit BoosterCard(Words words) : _words(std::move(words)) {}

 private:
  void Build();

  std::optional<Words> _words;
  bool _isOpen = false;
};

}  // namespace lark::gameplay
