/*
 * Builds the bar, corner marks and lock tooltip for booster buttons, and plays the tooltip's short
 * appearance.
 */
#include "gameplay/boosters/booster_looks.h"

#include "kit/kit.h"

namespace lark::gameplay {

Node& AddBoosterBar(UiParent canvas) {
  return AddRow(canvas, {.spacing = 92}, {.anchor = Anchor::Bottom, .at = {0, 84}}).GetNode();
}

Node& AddBoosterMark(UiParent button, Sprite glyph, kit::Tone tone) {
  return kit::Mark(button, std::move(glyph), tone, kBoosterCorner);
}

Node& AddLockTooltip(UiParent button, int openLevel) {
  Layout& bubble = kit::Bubble(button, {.anchor = Anchor::Top, .at = {0, 56}, .pivot = Vec2(0.5f, 0)});
  AddText(bubble, fmt::format("Unlocks at Level {}", openLevel), kit::Plain());
  // Taps on the bubble go through to whatever lies beneath it.
  bubble.GetNode().Add<CanvasGroup>().blocksTouches = false;
  bubble.GetNode().SetActive(false);
  return bubble.GetNode();
}

// Runs on unscaled time, so a paused game does not hold the bubble up. It starts to shrink after 2
// s and is switched off at 2.15 s; until then further calls are ignored.
void ShowLockTooltip(Node& tooltip) {
  if (tooltip.IsActive()) return;
  tooltip.SetActive(true);
  Tween(tooltip)
      .Unscaled()
      .Add(kit::PopIn(tooltip))
      .At(kLockTooltipSeconds)
      .Scale(tooltip, 0.0f, 0.15f)
      .OnComplete([&tooltip] { tooltip.SetActive(false); });
}

}  // namespace lark::gameplay
