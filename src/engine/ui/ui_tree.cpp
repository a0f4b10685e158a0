#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace lark::inline engine {
namespace {

void Collect(Node& node, UiItem item, std::vector<UiItem>& items) {
  if (!node.IsActive()) return;
  item.node = &node;
  if (const auto* canvas = node.Find<Canvas>()) {
    if (!canvas->IsEnabled()) return;
    item.touchable &= canvas->receivesTouches;
    if (canvas->overrideSorting || canvas->IsRoot()) {
      item.sorting = canvas->sorting;
      item.clip.reset();
    }
  }
  if (const auto* group = node.Find<CanvasGroup>(); group && group->IsEnabled()) {
    item.alpha *= group->Alpha();
    item.interactable &= group->interactable;
    item.touchable &= group->blocksTouches;
  }
  items.push_back(item);

  if (const auto* mask = node.Find<Mask>(); mask && mask->IsEnabled()) {
    const Bounds window = mask->GetRect().WorldBounds();
    item.clip = item.clip ? item.clip->Intersection(window) : window;
  }
  for (Node* child : node.Children()) Collect(*child, item, items);
}

bool StopsTouches(const Node& node) {
  const auto* graphic = static_cast<const Graphic*>(FindEnabled<Graphic>(node));
  return (graphic && graphic->blocksTouches) || FindEnabled<PointerHandler>(node) || FindEnabled<DragHandler>(node);
}

}  // namespace

std::vector<UiItem> FlattenUi() {
  std::vector<UiItem> items;
  for (const Canvas* root : Canvas::Roots()) Collect(root->GetNode(), {}, items);
  std::ranges::stable_sort(items, {}, &UiItem::sorting);
  return items;
}

const UiItem* HitTest(const std::vector<UiItem>& items, Vec2 worldPoint) {
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (!item->touchable || (item->clip && !item->clip->Contains(worldPoint))) continue;
    // The point first: most items are elsewhere, and asking what stops touches looks through every component.
    const auto* rect = item->node->Find<RectTransform>();
    if (rect && rect->ContainsWorldPoint(worldPoint) && StopsTouches(*item->node)) return &*item;
  }
  return nullptr;
}

}  // namespace lark::inline engine
