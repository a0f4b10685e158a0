/*
 * Runs the shop page from opening to purchase. Build makes the page and its shelves; Prepare takes
 * each opening's parameters, binds the cards the first time, refreshes which of them show, and
 * then scrolls to where the source points. That order matters, since the cards are given values
 * from the parameters and scrolling passes over hidden cards. A purchase comes back through the
 * completion given to the cards and through OnItemBought, and either may hide the screen.
 */
#include "features/shop/shop_screen.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "framework/logging/log.h"
#include "kit/kit.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/purchases/iap_helper.h"
#include "services/shop/shop_buttons.h"
#include "services/shop/shop_helper.h"
#include "services/shop/shop_item.h"

namespace lark::features {

using namespace services;
namespace {

constexpr float kScrollDuration = 0.8f;
constexpr float kShelfGap = 72;

// What these grant is presented outside the shop.
constexpr std::array kProductsThatClose{
    services::IAPItemType::limited_sub,        services::IAPItemType::lifetime_sub,
    services::IAPItemType::golden_pass_ticket, services::IAPItemType::energy_bundle_1,
    services::IAPItemType::energy_bundle_2,    services::IAPItemType::energy_bundle_3};

bool GrantsNoAds(services::ShopItemType type) {
  const std::optional<services::IAPItemType> product = services::ShopHelper::TryGetIAPType(type);
  // An item without a store product, or a product without data, counts as not granting it.
  const services::IAPDataItem* item = product ? services::IAPHelper::FindItem(*product) : nullptr;
  return item && item->Grants(InventoryItemType::NoAds);
}

}  // namespace

void ShopScreen::Build(Node& root) {
  auto& page = kit::Page(root, "Shop", Bind(&ShopScreen::ExitButtonClicked));
  services::AddCoinCounter(page.header, {.anchor = Anchor::Left, .at = {kit::kMargin, -16}, .size = {320, 0}});
  const Insets padding{0, kShelfGap, 0, 2 * kShelfGap};
  Layout& column =
      kit::ScrollColumn(page.body, Stretch(), {.spacing = kShelfGap, .padding = padding, .align = Anchor::Top});
  _scroll = column.GetNode().FindInParents<ScrollView>();
  _freeChest = &kit::Column(column).GetNode();
  Call(services::FreeChestAdapter::Get().addPanel, *_freeChest);
  _shelves = BuildShopShelves(column.GetNode());
  // Wholly transparent and added after the page, so it lies over everything and takes the taps
  // while it is active.
  _clickBlocker = &kit::Dimmer(root, {}, kWhite.WithAlpha(0)).GetNode();
  services::IAPHelper::OnItemBought().Subscribe(this, &ShopScreen::OnItemBought);
}

void ShopScreen::Prepare(const BaseScreenParameters& parameters) {
  ResetScrollPosition();
  if (!services::ShopHelper::IsEnabled()) return HideScreen();
  _parameters = parameters.As<services::ShopScreenParameters>();
  SetClickable(true);
  // A source with "life_" anywhere in it rules the chest out, even in the menu.
  const bool offersChest = Scene::Name() == "Menu" && Source().find("life_") == std::string::npos;
  _freeChest->SetActive(offersChest && _freeChest->ChildCount() > 0 && services::FreeChestAdapter::Get().isOffered());

  // The flag goes up here and stays up, so products are bound once; later openings only renew the
  // source and the completion in the loop below.
  if (!std::exchange(_prepared, true)) BindCards();
  for (const ShopShelf& shelf : _shelves.shelves) {
    for (const ShopItemTypePair& card : shelf.cards) card.shopItem->UpdateParameters(Source(), Completion());
  }
  RefreshItems();
  HandleSourceScrolling();
}

void ShopScreen::BindCards() {
  for (const services::ShopItemType type : services::ShopHelper::GetListedItems()) {
    services::ShopItem* card = FindCard(type);
    if (!card) {
      Log::Warn("Shop item {} not found in serialized list", EnumName(type));
    } else if (const auto product = services::ShopHelper::TryGetIAPType(type);
               product && !services::ShopHelper::IsInfoItem(type)) {
      card->Prepare(*product, Source(), Completion());
    }
  }
}

// The shop hides first, since the opener may find the coins still short and open it again.
Action ShopScreen::Completion() {
  // Both values are copied now, so this action keeps to the opening it was made for. The screen
  // may already be hidden when it runs, as OnItemBought closes it for some products.
  return Bind([this, hides = _parameters.hideScreenAfterPurchase, next = _parameters.onPurchaseComplete] {
    if (hides && IsScreenActive()) HideScreen();
    Call(next);
  });
}

bool ShopScreen::ShouldShow(services::ShopItemType type) const {
  return services::ShopHelper::CanShowItem(type) && std::ranges::count(_parameters.shouldHideItems, type) == 0;
}

void ShopScreen::RefreshItems() {
  // Purchases are heard from Build on, which can be before an opening has bound the cards.
  if (!_prepared) return;
  for (const ShopShelf& shelf : _shelves.shelves) {
    shelf.node->SetActive(true);
    for (const auto& [type, card] : shelf.cards) {
      card->GetNode().SetActive(ShouldShow(type));
      if (!ShouldShow(type)) continue;
      card->UpdateActivity();
      // Comes after UpdateActivity to have the last word: a player without ads is not offered
      // their removal again.
      if (services::AdManagerAdapter::IsNoAd() && GrantsNoAds(type)) card->GetNode().SetActive(false);
    }
  }
  HideEmptyShelves();
}

void ShopScreen::HideEmptyShelves() {
  for (const ShopShelf& shelf : _shelves.shelves) {
    // Reads the card's own flag, not IsActiveInHierarchy: on a hidden shelf every card would count
    // as hidden there, and the shelf could not come back by itself.
    shelf.node->SetActive(
        std::ranges::any_of(shelf.cards, [](const auto& card) { return card.shopItem->GetNode().IsActive(); }));
  }
}

services::ShopItem* ShopScreen::FindCard(services::ShopItemType type) const {
  for (const ShopShelf& shelf : _shelves.shelves) {
    const auto found = std::ranges::find(shelf.cards, type, &ShopItemTypePair::itemType);
    if (found != shelf.cards.end()) return found->shopItem;
  }
  return nullptr;
}

void ShopScreen::HandleSourceScrolling() {
  if (Source() == "menu_ticket_hud") ScrollToSkipAdInfo();
  if (Source() == "menu_energy_hud") ScrollToEnergy();
}

void ShopScreen::ScrollToEnergy() {
  using enum ShopItemType;
  ScrollTo({EnergyBundle1, EnergyBundle2, EnergyBundle3});
}

void ShopScreen::ScrollTo(std::initializer_list<services::ShopItemType> types) {
  for (const services::ShopItemType type : types) {
    const services::ShopItem* card = FindCard(type);
    // Here the shelf and the screen have to be active too. If none of the cards is shown, the page
    // stays where it is.
    if (card && card->GetNode().IsActiveInHierarchy()) return SmoothScrollTo(card->GetRect());
  }
}

void ShopScreen::SmoothScrollTo(RectTransform& target, float verticalOffset) {
  // Cards may just have been shown or hidden, and the positions read below have to be those of the
  // new layout.
  Layout::RebuildNow();
  const RectTransform& content = _scroll->Content();
  const float depth = content.LocalBounds().max.y - content.GetNode().ToLocal(target.WorldCenter()).y;
  // With no offset the target's lower edge comes to the middle of the view. At a depth of 2000, a
  // view 1600 high and a target 400 high, the goal is 2000 - 800 + 200 = 1400, and the middle then
  // lies at 2200, where the target ends. The clamp holds it within the page.
  const float goal = std::clamp(verticalOffset + depth - _scroll->GetRect().Height() / 2 + target.Height() / 2, 0.f,
                                _scroll->MaxScrollPosition());
  _scrolling.Kill();
  _scrolling = Tween(this)
                   .Value(_scroll->ScrollPosition(), goal, kScrollDuration,
                          [this](float position) { _scroll->SetScrollPosition(position); })
                   .Ease(Ease::OutQuart);
}

void ShopScreen::ResetScrollPosition() {
  _scrolling.Kill();
  _scroll->SetScrollPosition(0);
}

void ShopScreen::SetClickable(bool status) { _clickBlocker->SetActive(!status); }

void ShopScreen::OnItemBought(const services::IAPTrack& track) {
  RefreshItems();
  if (IsScreenActive() && std::ranges::count(kProductsThatClose, track.boughtItem.enumValue)) HideScreen();
}

void ShopScreen::ExitButtonClicked() {
  HideScreen();
  // Taken out before it is called, so it runs once, and a callback that opens the shop again can
  // leave a new one in its place.
  Call(std::exchange(_parameters.onScreenClosed, {}));
}

}  // namespace lark::features
