#pragma once

#include "engine/core/event.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace lark::inline engine {

// A rectangle that can be tapped. It has no look or sound; the game's buttons derive from it and add those.
class Button : public UiComponent, public PointerHandler {
 public:
  // Whether a tap would be answered now. One that would not still stops the touch.
  virtual bool IsInteractable() const { return true; }

  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) onClick.Raise();
  }

  Event<> onClick;
};

}  // namespace lark::inline engine
