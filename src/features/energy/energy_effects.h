// Moving decoration for the places that sell energy. None of it takes touches.
#pragma once

#include "engine/ui/rect_transform.h"

namespace lark::features {

// A glint that crosses its parent again and again, first `startDelay` seconds after that shows.
void AddShine(UiParent parent, const Place& place, float startDelay);

// Faint bolts that drift across the place for ever. The speed is in tiles a second.
void AddScrollingBolts(UiParent parent, const Place& place, Vec2 scrollSpeed = Vec2(0.5f));

}  // namespace lark::features
