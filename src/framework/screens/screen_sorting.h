// Keeps open screens above each other in the order they were opened, with room between two for a screen's own parts.
#pragma once

#include <vector>

#include "engine/ui/canvas.h"

namespace lark::inline framework {

class BaseScreen;

class ScreenSortingHelper {
 public:
  static constexpr SortingLayer kSortingLayer = SortingLayer::Screens;
  static constexpr int kBaseSorting = 10;
  static constexpr int kSortingOffset = 10;

  // Lifts the screen and its fixers above the screens still open, and answers its order.
  static int HandleSorting(BaseScreen& screen);
  static void OnScreenHidden(const BaseScreen& screen);
  static void ResetSorting();
};

// Draws its node, anywhere inside a screen, so many orders above that screen; under 10 keeps it below the next screen.
class ScreenSortingFixer : public Component {
 public:
  explicit ScreenSortingFixer(int sortingOffset) : sortingOffset(sortingOffset) {}

  // Called at every show; a screen that makes a part later calls it with its BaseSortingOrder.
  void Apply(int screenOrder) const;

  int sortingOffset;
};

// The same for a widget that is no screen and is told where it stands, such as a tooltip.
class ScreenSortingManualHandler : public Component {
 public:
  struct SortingBucket {
    Ref<Canvas> canvas;
    int sortingOffset = 0;
  };

  void HandleSorting(int baseOffset) const;

  std::vector<SortingBucket> canvases;
};

}  // namespace lark::inline framework
