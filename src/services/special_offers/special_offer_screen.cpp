/*
 * Shows one offer, the product in _iapType, and sells it. Build creates the views and has to run
 * first, since PrepareOnce fills them with the product's rewards and Prepare puts the store price
 * on the button. Prepare also keeps the source and the completion callback of the current opening.
 * A tap on the button starts the purchase, whose answer comes back to OnPurchaseAnswer, possibly
 * after the screen was closed.
 */
#include "services/special_offers/special_offer_screen.h"

#include <algorithm>

#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
#include "kit/kit.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/iap_item_type.h"
#include "services/shop/shop_item.h"
#include "services/special_offers/special_offer_helper.h"
#include "services/special_offers/special_offer_looks.h"

namespace lark::services {
namespace {

using enum InventoryItemType;

// Points into the given vector, so the result is valid only as long as that vector is; null when
// no reward has the type.
const RewardData* Find(const std::vector<RewardData>& rewards, InventoryItemType type) {
  const auto found = std::ranges::find(rewards, type, &RewardData::type);
  return found == rewards.end() ? nullptr : &*found;
}

}  // namespace

void SpecialOfferScreen::Build(Node& root) {
  const SpecialOfferLook look = SpecialOfferLook::Of(_iapType);
  auto& popup = kit::Popup(root, look.title, Bind(&SpecialOfferScreen::CloseButtonClicked),
                           {.tone = kit::Tone::Orange, .headroom = 100});
  AddOfferStamp(popup.frame, look.stamp);
  auto& stage = AddOfferHero(popup.body, look.picture);
  _coinText.text = &AddOfferCoins(stage);
  Layout& goods = kit::Row(popup.body, {.spacing = 40});
  _shopBoosterLayout = &ShopBoosterLayout::Add(goods);
  _lifeText.text = &AddOfferLife(goods);
  if (!look.note.empty()) kit::Paragraph(popup.body, look.note);
  _buyButton = &kit::Button(popup.body, "", kit::Tone::Green, Bind(&SpecialOfferScreen::OnBuyClicked), {.name = "Buy"});
  kit::Pulse(*_buyButton, 0.04f);
}

void SpecialOfferScreen::PrepareOnce() {
  const IAPDataItem* item = IAPHelper::FindItem(_iapType);
  if (!item) return Log::Warn("EXCEPTION -- {}", GetNode().name);
  const std::vector<RewardData>& rewards = item->rewards;
  // The life has a tile of its own here.
  std::vector<RewardData> boosters = rewards;
  // Works on a copy, because the life is still looked up in rewards below.
  std::erase_if(boosters, [](const RewardData& reward) { return reward.type == UnlimitedLifeTimed; });
  _shopBoosterLayout->Prepare(boosters);
  const RewardData* coins = Find(rewards, Currency1);
  // Hides the whole line or tile, not just the figure, when the bundle has no such reward.
  kit::Holder(*_coinText.text).SetActive(coins != nullptr);
  if (coins) _coinText.UpdateVisuals(*coins);
  const RewardData* life = Find(rewards, UnlimitedLifeTimed);
  kit::Holder(*_lifeText.text).SetActive(life != nullptr);
  if (life) _lifeText.UpdateVisuals(*life);
}

void SpecialOfferScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& offer = parameters.As<SpecialOfferScreenParameters>();
  _source = offer.source;
  _onComplete = offer.onComplete;
  // A price that cannot be shown does not stop the opening: the exception is logged, and source
  // and callback are already set.
  try {
    ShowStorePrice(*_buyButton, _iapType);
  } catch (const std::exception&) {
    Log::Info("EXCEPTION -- {}", GetNode().name);
  }
}

void SpecialOfferScreen::OnBuyClicked() {
  IAPHelper::StartPurchase(_iapType, _source, Bind(&SpecialOfferScreen::OnPurchaseAnswer));
}

void SpecialOfferScreen::OnPurchaseAnswer(IAPResultType result) {
  // only_noads_offer is not a step of the track, so it marks nothing there.
  if (result == IAPResultType::Success && _iapType != IAPItemType::only_noads_offer) {
    SpecialOfferHelper::SpecialOfferBought(SpecialOfferTrackType::Normal, static_cast<int>(_iapType));
  }
  OnPurchaseComplete(result);
  // A late answer finds the screen closed, and its opener completed already.
  if (!IsScreenActive()) return;
  HideScreen();
  Call(_onComplete);
}

void SpecialOfferScreen::OnPurchaseComplete(IAPResultType result) {
  // Any result other than Success gets the fail notice.
  const ScreenType notice = result == IAPResultType::Success ? ScreenType::PurchaseSuccess : ScreenType::PurchaseFail;
  ScreenManager::ShowScreen(notice, OnCompleteScreenParameters(_onComplete));
}

void SpecialOfferScreen::CloseButtonClicked() {
  // Here the opener is told before the screen hides; after a purchase the screen hides first.
  Call(_onComplete);
  HideScreen("close");
}

}  // namespace lark::services
