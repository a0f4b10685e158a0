// What a card may ask of the shop screen that it stands in. The screen derives from this, so that cards, which other
// screens carry too, need no screen.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"

namespace lark::services {

class ShopStage {
 public:
  // Of the latest opening, for cards whose rules depend on it.
  virtual const std::string& Source() const = 0;
  // Off while something flies across the shop.
  virtual void SetClickable(bool clickable) = 0;
  // The count of tickets on their information card.
  virtual RectTransform& TicketTargetRect() const = 0;

 protected:
  ~ShopStage() = default;
};

}  // namespace lark::services
