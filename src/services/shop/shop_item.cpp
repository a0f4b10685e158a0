/*
 * Ties a card to a store product, from filling in its price and rewards to reporting how the
 * purchase ended. Prepare needs the button to be set already. A click starts the purchase, whose
 * result comes back to OnPurchaseComplete and leads to one of the result screens.
 */
#include "services/shop/shop_item.h"

#include "engine/scene/node.h"
#include "framework/audio/audio_manager.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
#include "kit/buttons.h"
#include "services/purchases/iap_helper.h"

namespace lark::services {

void ShopItem::Prepare(IAPItemType product, std::string purchaseSource, Action onComplete, Action onHide) {
  _product = product;
  _onHide = std::move(onHide);
  UpdateParameters(std::move(purchaseSource), std::move(onComplete));
  // Prepare may run again, and a second listener would start two purchases with one click.
  button->RemoveListener(this);
  button->AddListener(this, [this] { OnItemClicked(); });
  // For an unknown product the price and rewards stay as they were.
  if (!IAPHelper::FindItem(product)) return Log::Warn("EXCEPTION -- {}", GetNode().name);
  ShowStorePrice(*button, product);
  Call(showRewards, IAPHelper::GetRewards(product));
}

void ShopItem::UpdateParameters(std::string purchaseSource, Action onComplete) {
  _purchaseSource = std::move(purchaseSource);
  _onComplete = std::move(onComplete);
}

void ShopItem::Hide() {
  GetNode().SetActive(false);
  Call(_onHide);
}

void ShopItem::OnItemClicked() {
  if (doAutoPurchaseOnClick) IAPHelper::StartPurchase(_product, _purchaseSource, Bind(&ShopItem::OnPurchaseComplete));
}

void ShopItem::OnPurchaseComplete(IAPResultType result) {
  // The old notices go first, since afterwards this would find and close the screen opened below.
  HidePurchaseNotices();
  // _onComplete is not passed on here, so a failed purchase does not continue what depended on it.
  if (result == IAPResultType::Fail) return ScreenManager::ShowScreen(ScreenType::PurchaseFail);
  if (shouldPlayCoinAudioOnPurchase) AudioManager::PlayAudio(AudioType::CoinCollect);
  ScreenManager::ShowScreen(ScreenType::PurchaseSuccess, _onComplete);
}

// One may still be saying that this purchase is pending, or how another pending one has ended.
void HidePurchaseNotices() {
  for (const ScreenType type : {ScreenType::PurchaseSuccess, ScreenType::PurchaseFail}) {
    if (BaseScreen* notice = ScreenManager::FindOpen(type)) notice->HideScreen();
  }
}

void ShowStorePrice(kit::ButtonView& button, IAPItemType product, std::string_view prefix, std::string_view postfix) {
  button.SetPrice(fmt::format("{}{}{}", prefix, IAPHelper::GetPriceString(product), postfix), {});
}

}  // namespace lark::services
