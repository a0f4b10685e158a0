// What makes an offer look like one: a tilted gold stamp on the frame, the bundle's drawing on a turning burst, and the
// coins in big gold figures. The special offers and the limited-time offer share these.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::services {

enum class IAPItemType;

struct SpecialOfferLook {
  std::string title;
  Sprite picture;
  std::string stamp;  // The word on the stamp.
  std::string note;   // A line under the goods; may be empty.

  static SpecialOfferLook Of(IAPItemType product);
};

// On the top left corner of the frame.
Text& AddOfferStamp(UiParent frame, std::string text);
// Answers the rectangle that the drawing floats in.
RectTransform& AddOfferHero(UiParent parent, Sprite picture, float height = 520);
// A coin and its amount along the bottom of the hero. Answers the amount's text, whose Holder is the whole line.
Text& AddOfferCoins(UiParent hero);
// An unlimited heart and its duration on a tile. Answers the duration's text, whose Holder is the tile.
Text& AddOfferLife(UiParent parent);

}  // namespace lark::services
