#pragma once

#include "engine/scene/component.h"
#include "framework/inventory/inventory_item_type.h"

namespace lark::inline engine {
class Text;
}

namespace lark::inline framework {

// Keeps the Text on its node showing a kind's visible count; a timed kind shows as a countdown.
class InventoryTracker : public Component {
 public:
  explicit InventoryTracker(InventoryItemType type) : type(type) {}

  const InventoryItemType type;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnTrigger(int amount);

  Text* _trackingText = nullptr;
};

}  // namespace lark::inline framework
