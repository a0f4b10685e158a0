/*
 * Ties a Text to the inventory for as long as the component is enabled: enabling registers a
 * tracker, whose immediate first call fills in the text, and disabling removes it.
 */
#include "framework/inventory/inventory_tracker.h"

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/logging/log.h"
#include "framework/time/date_time_utils.h"

namespace lark::inline framework {

void InventoryTracker::OnCreate() {
  _trackingText = GetNode().Find<Text>();
  if (!_trackingText) Log::Error("The inventory tracker on {} has no text to write to", GetNode().Path());
}

void InventoryTracker::OnEnable() {
  // Without a Text nothing is registered, which is why OnTrigger can use the pointer unchecked.
  if (_trackingText) InventoryHelper::RegisterTracker(this, type, [this](int amount) { OnTrigger(amount); });
}

void InventoryTracker::OnDisable() { InventoryHelper::RemoveTracker(this, type); }

void InventoryTracker::OnTrigger(int amount) {
  const bool isTimed = InventoryHelper::IsTimedItem(type);
  _trackingText->SetText(isTimed ? DateTimeUtils::GetSecondsString(amount) : std::to_string(amount));
}

}  // namespace lark::inline framework
