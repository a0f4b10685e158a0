// The shop: a page of cards that sell store products. The cards are bound to their products at the first opening in a
// scene; each opening then says which are shown, and where a purchase leads.
#pragma once

#include "engine/tween/tween.h"
#include "features/shop/shop_shelves.h"
#include "kit/views.h"
#include "services/shop/shop_screen_parameters.h"
#include "services/shop/shop_stage.h"

namespace lark::services {
struct IAPTrack;
}

namespace lark::features {

class ShopScreen final : public BaseScreen, public services::ShopStage {
 public:
  const std::string& Source() const override { return _parameters.source; }
  void RefreshItems();

  // To the first of these that is shown.
  void ScrollTo(std::initializer_list<services::ShopItemType> types);
  void ScrollToSkipAdInfo() { ScrollTo({services::ShopItemType::SkipAdInfo}); }
  void ScrollToFreeSkipAd() { ScrollTo({services::ShopItemType::FreeSkipAdTicket}); }
  void ScrollToEnergy();
  void SmoothScrollTo(RectTransform& target, float verticalOffset = 0);
  void ResetScrollPosition();

  void SetClickable(bool status) override;
  RectTransform& TicketTargetRect() const override { return *_shelves.ticketTargetRect; }

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnDisable() override { ResetScrollPosition(); }
  void LateUpdate() override { HideEmptyShelves(); }

  void BindCards();
  Action Completion();
  bool ShouldShow(services::ShopItemType type) const;
  services::ShopItem* FindCard(services::ShopItemType type) const;
  void HideEmptyShelves();
  void HandleSourceScrolling();
  void OnItemBought(const services::IAPTrack& track);
  void ExitButtonClicked();

  ScrollView* _scroll = nullptr;
  Node* _freeChest = nullptr;
  Node* _clickBlocker = nullptr;
  ShopShelves _shelves;

  services::ShopScreenParameters _parameters;
  bool _prepared = false;
  Tween _scrolling;
};

}  // namespace lark::features
