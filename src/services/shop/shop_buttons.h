// The ways into the shop, and the counters that go with them.
#pragma once

#include <string>

#include "engine/ui/rect_transform.h"
#include "kit/views.h"

namespace lark::services {

// The side button "Shop". It is absent while the shop is switched off, and wears a badge while something in it is free.
class ShopButton final : public Component {
 public:
  static ShopButton& Add(UiParent parent);

  explicit ShopButton(Node& notification) : _notification(notification) {}

  void PlayCollectAnim();

 private:
  void OnEnable() override { RefreshBadge(); }
  void RefreshBadge();
  void OnClick();

  Node& _notification;
};

// What the plus of a counter does; `source` names the counter, such as "coin" or "energy".
void OpenShopFromHud(const std::string& source);

// The counter "Tickets", which is absent while skip-ad tickets are switched off.
void AddTicketBar(UiParent parent);

// The player's coins, for a screen that sells something. It is no button, and no rewards fly to it.
kit::CounterView& AddCoinCounter(UiParent parent, const Place& place);
// The same in the top left corner of a screen, or, where the scene below shows its own coin bar, on that bar: two
// coin counts side by side would read as two purses, and one in the corner would hide the counters beside the bar.
kit::CounterView& AddCornerCoinCounter(UiParent root);

}  // namespace lark::services
