// What the buttons of the HUD's boosters and of the generic booster panel have in common.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "kit/theme.h"

namespace lark::gameplay {

inline constexpr Vec2 kBoosterButtonSize{224, 234};
inline constexpr Place kBoosterCorner{.anchor = Anchor::BottomRight, .at = {30, -14}, .size = Vec2(92)};

// The row at the bottom of the screen.
Node& AddBoosterBar(UiParent canvas);
// A glyph on a disc, on the corner of a button.
Node& AddBoosterMark(UiParent button, Sprite glyph, kit::Tone tone);

// "Unlocks at Level N" in a bubble over a button. Showing it again while it is up does nothing.
inline constexpr float kLockTooltipSeconds = 2;
Node& AddLockTooltip(UiParent button, int openLevel);
void ShowLockTooltip(Node& tooltip);

}  // namespace lark::gameplay
