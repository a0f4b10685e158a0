#pragma once

#include <functional>

#include "framework/flow/flow_item.h"

namespace lark::inline framework {

// Runs the menu flow: every time the menu loads, a fresh list of items is processed one at a time, while a blocker
// keeps touches off the menu (whose canvases must sort below order 100 of the Default layer). Leaving the menu ends the
// flow.
class MenuFlowManagerBase {
 public:
  // Start-up hook.
  static void Initialize(std::function<FlowItems(bool isAfterWin)> getFlowItems);

  // Whether the player has come to the menu from winning a main level.
  static bool IsAfterWin();
  static bool IsFlowInProgress();
  // Drops the remaining items and gives input back.
  static void EndFlow();
};

}  // namespace lark::inline framework
