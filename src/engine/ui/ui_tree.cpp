#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"

namespace lark::inline engine {
namespace {

// Visits the items in the order in which they are drawn within one sorting.
template <class Visit>
void Collect(Node& node, UiItem item, Visit& visit) {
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
  visit(item);

  if (const auto* mask = node.Find<Mask>(); mask && mask->IsEnabled()) {
    const Bounds window = mask->GetRect().WorldBounds();
    item.clip = item.clip ? item.clip->Intersection(window) : window;
  }
  for (Node* child : node.Children()) Collect(*child, item, visit);
}

template <class Visit>
void CollectAll(Visit visit) {
  for (const Canvas* root : Canvas::Roots()) Collect(root->GetNode(), {}, visit);
}

bool StopsTouches(const Node& node) {
  const auto* graphic = static_cast<const Graphic*>(FindEnabled<Graphic>(node));
  return (graphic && graphic->blocksTouches) || FindEnabled<PointerHandler>(node) || FindEnabled<DragHandler>(node);
}

bool StopsTouchAt(const UiItem& item, Vec2 worldPoint) {
  if (!item.touchable || (item.clip && !item.clip->Contains(worldPoint))) return false;
  // The point first: most items are elsewhere, and asking what stops touches looks through every component.
  const auto* rect = item.node->Find<RectTransform>();
  return rect && rect->ContainsWorldPoint(worldPoint) && StopsTouches(*item.node);
}

}  // namespace

std::vector<UiItem> FlattenUi() {
  std::vector<UiItem> items;
  CollectAll([&](const UiItem& item) { items.push_back(item); });
  std::ranges::stable_sort(items, {}, &UiItem::sorting);
  return items;
}

const UiItem* HitTest(const std::vector<UiItem>& items, Vec2 worldPoint) {
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (StopsTouchAt(*item, worldPoint)) return &*item;
  }
  return nullptr;
}

// As HitTest over FlattenUi, without making the list: of the items that stop the touch, the last of the highest sorting
// is the frontmost, and one below the best so far need not be asked.
std::optional<UiItem> HitTestUi(Vec2 worldPoint) {
  std::optional<UiItem> front;
  CollectAll([&](const UiItem& item) {
    if (front && item.sorting < front->sorting) return;
    if (StopsTouchAt(item, worldPoint)) front = item;
  });
  return front;
}

}  // namespace lark::inline engine
