#pragma once

#include <optional>

#include "framework/flow/flow_item.h"

namespace lark::inline framework {

enum class DynamicFlowEvent { Tournament = 0, LevelRace = 1, WinStreak = 2 };

enum class EventFlowHoldStatus { NotSet = 0, BeingHold = 1, NotHolding = 2 };

// Holds the pop-ups of live events back when the app has just been opened, so that the player gets to play first. A
// held pop-up returns to the flow at its target level, or shows as soon as the player taps the event's button.
class DynamicFlowSystem {
 public:
  // How far ahead a first-time level of the event may lie and still be waited for.
  static constexpr int kFlowDelayedLevelCount = 5;

  // From the event's start-up hook: the item that shows a held pop-up.
  static void SetFlowItem(DynamicFlowEvent event, FlowItem item);
  // For the event's button: shows the pop-up if it is being held, and answers whether it was.
  static bool ShouldProcessTheFlow(DynamicFlowEvent event);

  static bool IsEventDynamic(DynamicFlowEvent event);
  static EventFlowHoldStatus GetStatus(DynamicFlowEvent event);
  static void SetStatus(DynamicFlowEvent event, EventFlowHoldStatus status);
  static std::optional<int> TryGetTargetShowLevel(DynamicFlowEvent event);
  static void SetShowLevel(DynamicFlowEvent event, int level);
};

// The base of a flow item whose pop-up may be held back.
class DynamicFlowItem : public IFlowItem {
 public:
  // Start-up hook: notes the level at which the app was opened.
  static void Init();

  bool ShouldProcess(bool isAfterWin) override = 0;

 protected:
  virtual DynamicFlowEvent EventType() const = 0;
  // The first level, from the next one up to `maxLevel`, at which the event introduces itself.
  virtual std::optional<int> InFTUETillLevel(int maxLevel) = 0;

  // Ask this first in Process, and complete at once when it says no.
  bool IsReadyToProcess(bool isAfterWin);
};

}  // namespace lark::inline framework
