/*
 * Gives a shown screen a drawing order above the highest one still held, and writes it to the
 * screen's canvas and to the fixers inside it. The orders sit in one shared map, which loses a
 * screen when it is hidden and is emptied by a reset.
 */
#include "framework/screens/screen_sorting.h"

#include <algorithm>
#include <map>

#include "engine/core/app_run.h"
#include "framework/logging/log.h"
#include "framework/screens/base_screen.h"

namespace lark::inline framework {
namespace {

struct State {
  std::map<const BaseScreen*, int> orders;
};

void Sort(Canvas& canvas, int order) {
  canvas.overrideSorting = true;
  canvas.sorting = {ScreenSortingHelper::kSortingLayer, order};
}

}  // namespace

int ScreenSortingHelper::HandleSorting(BaseScreen& screen) {
  auto& orders = RunState<State>().orders;
  int highest = kBaseSorting;
  for (const auto& held : orders) highest = std::max(highest, held.second);
  // With nothing held the first screen gets 10 + 10 = 20 and the next 30. If the one at 20 then
  // closes, the next still gets 40, since only the highest counts.
  const int order = highest + kSortingOffset;

  Node& root = screen.GetNode();
  for (const auto* fixer : root.FindAllInChildren<ScreenSortingFixer>()) fixer->Apply(order);
  if (!root.Find<Canvas>()) {
    Log::Info("Added Canvas to Screen name = {}", root.name);
    Log::Info("Added Graphic Raycaster to Screen name = {}", root.name);
  }
  Sort(root.GetOrAdd<Canvas>(), order);
  return orders[&screen] = order;
}

void ScreenSortingHelper::OnScreenHidden(const BaseScreen& screen) { RunState<State>().orders.erase(&screen); }

void ScreenSortingHelper::ResetSorting() { RunState<State>().orders.clear(); }

void ScreenSortingFixer::Apply(int screenOrder) const {
  Sort(GetNode().GetOrAdd<Canvas>(), screenOrder + sortingOffset);
}

void ScreenSortingManualHandler::HandleSorting(int baseOffset) const {
  for (const SortingBucket& bucket : canvases) Sort(*bucket.canvas, baseOffset + bucket.sortingOffset);
}

}  // namespace lark::inline framework
