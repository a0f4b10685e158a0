// The pop-up of one step of the special offers. One object serves each step, and is told its product when it is made.
#pragma once

#include <string>

#include "framework/screens/base_screen.h"
#include "kit/views.h"
#include "services/shop/product_layout.h"

namespace lark::services {

enum class IAPItemType;
enum class IAPResultType;

struct SpecialOfferScreenParameters : BaseScreenParameters {
  SpecialOfferScreenParameters(Action onComplete, std::string source)
      : onComplete(std::move(onComplete)), source(std::move(source)) {}

  Action onComplete;
  std::string source;  // Of the purchase.
};

class SpecialOfferScreen : public BaseScreen {
 public:
  explicit SpecialOfferScreen(IAPItemType product) : _iapType(product) {}

 protected:
  virtual void OnPurchaseComplete(IAPResultType result);

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnBuyClicked();
  void OnPurchaseAnswer(IAPResultType result);
  void CloseButtonClicked();

  IAPItemType _iapType;
  kit::ButtonView* _buyButton = nullptr;
  ShopBoosterLayout* _shopBoosterLayout = nullptr;
  ShopTextItem _coinText, _lifeText;
  Action _onComplete;
  std::string _source;
};

}  // namespace lark::services
