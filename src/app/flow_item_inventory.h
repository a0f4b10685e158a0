#pragma once

#include "framework/flow/flow_item.h"

namespace lark::app {

// The list that names every module's step of the menu flow, from the gifts that greet a visit to the handing back of
// input. A module joins the flow with a row here.
class FlowItemInventory {
 public:
  // The steps of one visit to the menu, in order, all newly made.
  static FlowItems GetFlowItems(bool isAfterWin);

  // Every six levels the x2 multiplier's pop-up and the level race's trade places.
  static bool DoesMultiplierLeadLevelRace(int levelIndex);
};

}  // namespace lark::app
