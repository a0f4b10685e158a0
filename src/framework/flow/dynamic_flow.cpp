/*
 * Keeps a hold record for each live event and decides from it whether the event's pop-up may show
 * now. Init has to note the opening level first; IsReadyToProcess then fixes the event's target
 * level and holds the pop-up until that level is reached. A tap on the button goes through
 * ShouldProcessTheFlow, which releases a held pop-up and processes its item.
 */
#include "framework/flow/dynamic_flow.h"

#include <map>

#include "engine/core/app_run.h"
#include "engine/core/enum_names.h"
#include "framework/levels/level_helper.h"

namespace lark::inline framework {
namespace {

struct Hold {
  EventFlowHoldStatus status = EventFlowHoldStatus::NotSet;
  std::optional<int> targetShowLevel;
  FlowItem item;
};

struct State {
  std::map<DynamicFlowEvent, Hold> holds;
  int appOpenLevel = 0;
};

Hold& HoldOf(DynamicFlowEvent event) { return RunState<State>().holds[event]; }

}  // namespace

void DynamicFlowSystem::SetFlowItem(DynamicFlowEvent event, FlowItem item) { HoldOf(event).item = std::move(item); }

bool DynamicFlowSystem::ShouldProcessTheFlow(DynamicFlowEvent event) {
  Hold& hold = HoldOf(event);
  if (hold.status != EventFlowHoldStatus::BeingHold) return false;
  // Released before the item runs, or the item's own IsReadyToProcess would compare levels and
  // could hold it again.
  hold.status = EventFlowHoldStatus::NotHolding;
  if (hold.item) ProcessFlowItem(hold.item, {});
  return true;
}

bool DynamicFlowSystem::IsEventDynamic(DynamicFlowEvent event) { return IsEnumMember(event); }
EventFlowHoldStatus DynamicFlowSystem::GetStatus(DynamicFlowEvent event) { return HoldOf(event).status; }
void DynamicFlowSystem::SetStatus(DynamicFlowEvent event, EventFlowHoldStatus status) { HoldOf(event).status = status; }

std::optional<int> DynamicFlowSystem::TryGetTargetShowLevel(DynamicFlowEvent event) {
  return HoldOf(event).targetShowLevel;
}

void DynamicFlowSystem::SetShowLevel(DynamicFlowEvent event, int level) { HoldOf(event).targetShowLevel = level; }

void DynamicFlowItem::Init() { RunState<State>().appOpenLevel = LevelHelper::GetLevelIndex(); }

bool DynamicFlowItem::IsReadyToProcess(bool isAfterWin) {
  Hold& hold = HoldOf(EventType());
  if (!hold.targetShowLevel) {
    const int openLevel = RunState<State>().appOpenLevel;
    const bool wouldShow = ShouldProcess(isAfterWin) && DynamicFlowSystem::IsEventDynamic(EventType());
    const int lastLevel = openLevel + DynamicFlowSystem::kFlowDelayedLevelCount;
    // Opened at level 10, a first-time level is sought up to 15: 13 makes the target 13, none
    // makes it 11. An item with nothing to show gets 10, the opening level itself.
    hold.targetShowLevel = wouldShow ? InFTUETillLevel(lastLevel).value_or(openLevel + 1) : openLevel;
  }
  // Once released, the level is not compared again.
  if (hold.status == EventFlowHoldStatus::NotHolding) return true;

  const bool isReady = LevelHelper::GetLevelIndex() >= *hold.targetShowLevel;
  hold.status = isReady ? EventFlowHoldStatus::NotHolding : EventFlowHoldStatus::BeingHold;
  return isReady;
}

}  // namespace lark::inline framework
