#pragma once

#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace lark::inline framework {

// One step of the menu flow: it shows at most one screen or plays one animation. Items are made anew for every visit
// to the menu (see src/app/flow_item_inventory.cpp) and go when the player leaves it.
class IFlowItem : public Object {
 public:
  // Calls `onComplete` when done; at once when there is nothing to show. Calling it again, or late, does no harm.
  virtual void Process(Action onComplete) = 0;
  // Whether the item would show something. Only ProcessFirstFlowItem asks.
  virtual bool ShouldProcess(bool /*isAfterWin*/) { return true; }
};

// For an item that also wants to refresh its feature as the menu loads, before the flow's first step.
class IKivoFlowItem {
 public:
  virtual ~IKivoFlowItem() = default;
  // Started, not awaited.
  virtual Task PreProcess() = 0;
};

using FlowItem = std::shared_ptr<IFlowItem>;
using FlowItems = std::vector<FlowItem>;

// Processes the item so that `onComplete` runs exactly once: an item that throws is logged and counts as complete.
void ProcessFlowItem(FlowItem item, Action onComplete);

// Processes its item after a delay in unscaled time; a delay of 0 still waits for the next frame.
class DelayedFlowItem : public IFlowItem {
 public:
  DelayedFlowItem(FlowItem flowItem, float delay) : _flowItem(std::move(flowItem)), _delay(delay) {}
  void Process(Action onComplete) override;

 private:
  FlowItem _flowItem;
  float _delay;
};

// Starts all its items together and completes when the last of them has.
class MultipleFlowItem : public IFlowItem {
 public:
  explicit MultipleFlowItem(FlowItems flowItems) : _flowItems(std::move(flowItems)) {}
  void Process(Action onComplete) override;

 private:
  FlowItems _flowItems;
};

// Processes only the first of its items that would show something, or else the final item, if there is one.
class ProcessFirstFlowItem : public IFlowItem {
 public:
  ProcessFirstFlowItem(bool isAfterWin, FlowItems flowItems, FlowItem finalItem = nullptr)
      : _isAfterWin(isAfterWin), _flowItems(std::move(flowItems)), _finalItem(std::move(finalItem)) {}
  void Process(Action onComplete) override;

 private:
  bool _isAfterWin;
  FlowItems _flowItems;
  FlowItem _finalItem;
};

// The point of the flow at which the player gets the menu back.
class EnableInputFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override { Call(onComplete); }
};

}  // namespace lark::inline framework
