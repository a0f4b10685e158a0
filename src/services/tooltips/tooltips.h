// Bubbles that open beside a tapped element and close at the next touch anywhere. Tapping the element whose bubble is
// open only closes it.
//
//   DescriptionTooltip::ShowTooltip({.caller = button, .verticalOffset = 110}, "Unlocks at level 12");
//   RewardTooltip::ShowTooltip({.caller = chest, .sortingOrder = BaseSortingOrder()}, rewards, TooltipViewType::Gold);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "framework/screens/sprite_library.h"

namespace lark::services {

enum class TooltipViewType { Default = 0, Silver = 1, Gold = 2 };

enum class HorizontalViewType {
  Static = 0,
  Dynamic = 1,   // Pushed inside the screen.
  Centered = 2,  // On its parent.
};

enum class VerticalViewType {
  AlwaysOnTop = 0,
  AlwaysOnBottom = 1,
  Dynamic = 2,  // Below when the position is above the centre.
};

// Positions are in UI world space.
struct TooltipPlacement {
  UiParent caller;               // The pointer aims at its middle.
  Node* parent = nullptr;        // The bubble moves and hides with it; the caller unless given.
  std::optional<Vec2> position;  // The caller's middle unless given.
  Vec2 centerPosition{0};
  float verticalOffset = 0;  // From the position to the bubble's near side.
  HorizontalViewType horizontal = HorizontalViewType::Dynamic;
  VerticalViewType vertical = VerticalViewType::Dynamic;
  int sortingOrder = 0;  // On a screen, its BaseSortingOrder.
};

class RewardTooltip {
 public:
  static void ShowTooltip(const TooltipPlacement& placement, const std::vector<RewardData>& rewards,
                          TooltipViewType look = TooltipViewType::Default);
};

// Says that the league's trophies are doubled for so long.
class MultiplierTooltip {
 public:
  // `trophy` is the player's league's.
  static void ShowTooltip(const TooltipPlacement& placement, int seconds, SpriteType trophy = SpriteType::BronzeTrophy);
};

class TimeLimitedBoosterTooltip {
 public:
  static void ShowTooltip(const TooltipPlacement& placement);
};

class DescriptionTooltip {
 public:
  static void ShowTooltip(const TooltipPlacement& placement, const std::string& text,
                          TooltipViewType look = TooltipViewType::Default);
};

}  // namespace lark::services
