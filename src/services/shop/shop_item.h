// A product card: it shows what a store product grants and costs, starts the purchase, and opens the screen that tells
// how it went. It may stand on any screen. product_cards.h gives it its looks:
//
//   _card = &AddProductCard(popup.stack, "UnlimitedLife", {CardShape::Strip, "Unlimited Lives", "icons/heart"});
//   _card->Prepare(IAPItemType::unlimited_life_24hrs, source, Bind(&LifeScreen::Play));
#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "kit/views.h"

namespace lark::services {

enum class IAPItemType;
enum class IAPResultType;

class ShopItem : public UiComponent {
 public:
  // `onComplete` runs when the player leaves the success screen. A failure is told, and runs nothing.
  virtual void Prepare(IAPItemType product, std::string purchaseSource, Action onComplete = {}, Action onHide = {});
  void UpdateParameters(std::string purchaseSource, Action onComplete);
  // The shop calls this on each card that it has just switched on; a card with rules of its own may switch off again.
  virtual void UpdateActivity() {}
  // Switches the card off, and tells whoever prepared it.
  void Hide();

  virtual void OnItemClicked();
  virtual void OnPurchaseComplete(IAPResultType result);

  IAPItemType GetIAPType() const { return _product; }

  // Set by the looks. An information card has neither.
  kit::ButtonView* button = nullptr;
  std::function<void(const std::vector<RewardData>&)> showRewards;

  bool doAutoPurchaseOnClick = true;
  bool shouldPlayCoinAudioOnPurchase = true;

 protected:
  const std::string& PurchaseSource() const { return _purchaseSource; }
  const Action& Completion() const { return _onComplete; }

 private:
  IAPItemType _product{};
  std::string _purchaseSource;
  Action _onComplete, _onHide;
};

// Closes a notice of an earlier purchase, such as one that said it was pending, before the next one is told.
void HidePurchaseNotices();

// Writes the store's price on a button.
void ShowStorePrice(kit::ButtonView& button, IAPItemType product, std::string_view prefix = {},
                    std::string_view postfix = {});

}  // namespace lark::services
