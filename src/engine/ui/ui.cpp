/*
 * Draws the UI and reports which buttons a touch would reach and which texts can be seen. Each of
 * these starts from a new FlattenUi list, whose items run from back to front and carry the alpha,
 * clip and touch flags gathered from their ancestors. Nothing is kept between calls, so an answer
 * describes the tree only as it was at that moment.
 */
#include "engine/ui/ui.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace lark::inline engine {
namespace {

constexpr float kFaintestVisible = 0.01f;

// World space has its origin in the middle of the screen, so a canvas 1000 wide spans -500 to 500.
// An item without a clip is limited by the screen alone.
Bounds VisiblePart(const UiItem& item, const RectTransform& rect) {
  const Bounds screen{-Canvas::Size() / 2.0f, Canvas::Size() / 2.0f};
  return rect.WorldBounds().Intersection(screen).Intersection(item.clip.value_or(screen));
}

// The middle if it is free; a backdrop, say, is only reached near its edges.
std::optional<Vec2> FindTouchPoint(const std::vector<UiItem>& items, const Button& button, const Bounds& area) {
  for (const float y : {0.5f, 0.25f, 0.75f, 0.03f, 0.97f}) {
    for (const float x : {0.5f, 0.1f, 0.9f}) {
      const UiItem* hit = HitTest(items, area.At({x, y}));
      // HitTest answers the frontmost item, so a covered button fails here. The search upwards
      // lets a hit on a label inside the button count, unless a nearer handler would take it.
      if (hit && hit->interactable && FindEnabledUpwards<PointerHandler>(hit->node) == &button) return area.At({x, y});
    }
  }
  return {};
}

void DrawNode(DrawList& list, const UiItem& item, const Mat4& worldToScreen) {
  for (const auto& component : item.node->Components()) {
    // An item is listed for its active node, but single components on it may still be disabled.
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* graphic = dynamic_cast<const Graphic*>(component.get())) {
      graphic->Draw(list, worldToScreen * item.node->WorldMatrix(), item.alpha);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
      particles->DrawFlat(list, worldToScreen, item.alpha);
    }
  }
}

}  // namespace

void Ui::Draw(DrawList& list) {
  // A point is scaled to pixels first and then shifted to where the world origin lies on screen.
  // The zero flattens z, so the order of the list decides what covers what.
  const Mat4 worldToScreen = glm::scale(glm::translate(Mat4(1), Vec3(Canvas::WorldToScreen({0, 0}), 0)),
                                        Vec3(Vec2(Canvas::PixelsPerUnit()), 0));
  for (const UiItem& item : FlattenUi()) {
    // Skipped before PushClip, so that each push below has its pop and no clip reaches the next
    // item.
    if (item.alpha <= 0 || (item.clip && item.clip->IsEmpty())) continue;
    if (item.clip) list.PushClip(Canvas::WorldToScreen(item.clip->min), Canvas::WorldToScreen(item.clip->max));
    DrawNode(list, item, worldToScreen);
    if (item.clip) list.PopClip();
  }
}

std::vector<Ui::ReachableButton> Ui::ReachableButtons() {
  std::vector<ReachableButton> buttons;
  if (!Pointer::IsEnabled()) return buttons;
  const std::vector<UiItem> items = FlattenUi();
  for (const UiItem& item : items) {
    auto* button = static_cast<Button*>(FindEnabled<Button>(*item.node));
    if (!button || !item.touchable || !button->IsInteractable()) continue;
    const Bounds area = VisiblePart(item, button->GetRect());
    // An empty area has no point to try, so the hit tests are spared.
    const std::optional<Vec2> point = area.IsEmpty() ? std::nullopt : FindTouchPoint(items, *button, area);
    if (point) buttons.push_back({button, Canvas::WorldToScreen(*point)});
  }
  return buttons;
}

std::vector<std::string> Ui::VisibleTexts() {
  std::vector<std::string> texts;
  for (const UiItem& item : FlattenUi()) {
    const auto* text = static_cast<const Text*>(FindEnabled<Text>(*item.node));
    // Both alphas count together: 0.1 from the groups times 0.05 of its own is 0.005, which is
    // left out.
    if (!text || item.alpha * text->Alpha() < kFaintestVisible || VisiblePart(item, text->GetRect()).IsEmpty())
      continue;
    // Checked after stripping, since a text of markup alone shows no letters.
    if (std::string plain = text->PlainText(); !plain.empty()) texts.push_back(std::move(plain));
  }
  return texts;
}

}  // namespace lark::inline engine
