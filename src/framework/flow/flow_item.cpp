/*
 * Runs flow items and the wrappers that delay, group or choose among them. The wrappers start
 * their inner items through ProcessFlowItem, so an inner item that throws still completes and does
 * not stall its wrapper.
 */
#include "framework/flow/flow_item.h"

#include <algorithm>

#include "framework/logging/log.h"
#include "framework/scenes/singleton.h"

namespace lark::inline framework {
namespace {

Task ProcessLater(FlowItem item, float delay, Action onComplete) {
  co_await WaitUnscaled(delay);
  ProcessFlowItem(item, onComplete);
}

}  // namespace

void ProcessFlowItem(FlowItem item, Action onComplete) {
  // Copies of completeOnce share this action, and the exchange empties it before the call, so an
  // item that completes and then throws does not complete twice.
  const auto pending = std::make_shared<Action>(std::move(onComplete));
  const Action completeOnce = [pending] { Call(std::exchange(*pending, {})); };
  IFlowItem& step = *item;
  try {
    step.Process(completeOnce);
  } catch (const std::exception& error) {
    Log::Error(error, "{} failed: {}", SimpleTypeName(typeid(step)), error.what());
    completeOnce();
  }
}

void DelayedFlowItem::Process(Action onComplete) {
  Routines::Start(this, ProcessLater(_flowItem, _delay, std::move(onComplete)));
}

void MultipleFlowItem::Process(Action onComplete) {
  if (_flowItems.empty()) return Call(onComplete);
  // Set to the full count before the first item starts, as an item may complete at once.
  const auto outstanding = std::make_shared<std::size_t>(_flowItems.size());
  for (const FlowItem& item : _flowItems) {
    ProcessFlowItem(item, [outstanding, onComplete] {
      if (--*outstanding == 0) Call(onComplete);
    });
  }
}

void ProcessFirstFlowItem::Process(Action onComplete) {
  // Asked in list order up to the first yes. The final item is not asked.
  const auto first = std::ranges::find_if(_flowItems, [this](auto& item) { return item->ShouldProcess(_isAfterWin); });
  const FlowItem& chosen = first != _flowItems.end() ? *first : _finalItem;
  if (!chosen) return Call(onComplete);
  ProcessFlowItem(chosen, std::move(onComplete));
}

}  // namespace lark::inline framework
