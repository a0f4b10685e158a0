// The shop's card that gives one skip-ad ticket away, once, to whom the ticket rules offer it. The ticket flies to the
// shop's ticket counter, and the shop takes no touch until it has landed.
#pragma once

#include "engine/tween/ease.h"
#include "services/shop/shop_item.h"

namespace lark::services {

class FreeSkipAdShopItem final : public ShopItem {
 public:
  static FreeSkipAdShopItem& Add(UiParent parent, std::string name);

  void UpdateActivity() override;
  void OnClaimClicked();

  // The flight's shape and time.
  Curve moveCurve = Curve({{0, 0, -0.9f}, {1, 1, 2.6f}});
  Curve speedCurve = Curve::Linear(0.5f, 2.4f);
  Curve sizeCurve = Curve::Smooth({{0, 1}, {0.4f, 1.8f}, {1, 1}});
  float duration = 0.8f;

 private:
  kit::ButtonView* _claimButton = nullptr;
  RectTransform* _ticketImage = nullptr;
};

}  // namespace lark::services
