// The canvases flattened, back to front: what drawing, hit tests and the queries in ui.h all read. It is made when
// one of them needs it, so a frame with no touch and no drawing never walks the UI.
#pragma once

#include <optional>
#include <vector>

#include "engine/ui/canvas.h"

namespace lark::inline engine {

// An active node, with what the canvases, groups and masks above it make of it.
struct UiItem {
  Node* node = nullptr;
  CanvasSorting sorting;
  std::optional<Bounds> clip;  // UI world space.
  float alpha = 1;
  bool interactable = true;
  bool touchable = true;
};

std::vector<UiItem> FlattenUi();

// The frontmost item that stops a touch at that point of UI world space.
const UiItem* HitTest(const std::vector<UiItem>& items, Vec2 worldPoint);
// The same item, from the canvases as they are: for a single touch, which needs no list.
std::optional<UiItem> HitTestUi(Vec2 worldPoint);

// The first enabled component on the node that is a T; and the same on the node or above it.
template <class T>
Component* FindEnabled(const Node& node) {
  for (const auto& component : node.Components()) {
    if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.get())) return component.get();
  }
  return nullptr;
}

template <class T>
Component* FindEnabledUpwards(const Node* node) {
  for (; node; node = node->Parent()) {
    if (Component* found = FindEnabled<T>(*node)) return found;
  }
  return nullptr;
}

}  // namespace lark::inline engine
