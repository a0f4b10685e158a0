// The menu's way into the limited-time offer, with its countdown. It is there only while the offer runs, and goes a
// moment after the offer's screen closes on an offer that was bought out.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "framework/screens/screen_type.h"
#include "kit/views.h"

namespace lark::features {

class LimitedTimeOfferButton final : public Component {
 public:
  float hideDelayAfterEventEnd = 0.5f;

  static void Add(UiParent parent);

 private:
  void OnCreate() override;
  void OnButtonClicked();
  void OnScreenHidden(ScreenType type);
};

}  // namespace lark::features
