// Where the subscription is sold: a pop-up that the menu shows after some wins and the no-ads button opens, and a
// card in the shop. Both lead, after a purchase, through the thanks to the rewards it brought.
#pragma once

#include "framework/flow/flow_item.h"
#include "framework/screens/base_screen.h"
#include "services/shop/shop_item.h"

namespace lark::services {

struct IAPTrack;
class SubscriptionPages;

// Completes its opener when it is closed, or as soon as a purchase has gone through.
class SubscriptionScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void Buy(IAPItemType product);

  SubscriptionPages* _pages = nullptr;
};

// The shop's card. It is shown while subscriptions are on and the player still sees ads.
class SubscriptionShopItem final : public ShopItem {
 public:
  static SubscriptionShopItem& Add(UiParent parent, std::string name);

  // Sells both products, whichever it is given.
  void Prepare(IAPItemType product, std::string purchaseSource, Action onComplete, Action onHide) override;
  void UpdateActivity() override;

 private:
  void OnEnable() override;
  void Buy(IAPItemType product);

  SubscriptionPages* _pages = nullptr;
  bool _prepared = false;
};

// After a win, unless the player has no ads already or is a monthly member.
class SubscriptionFlowItem final : public IFlowItem {
 public:
  explicit SubscriptionFlowItem(bool afterWin) : _afterWin(afterWin) {}
  void Process(Action onComplete) override;

 private:
  bool _afterWin;
};

}  // namespace lark::services
