// The two screens that sell energy, of which the configuration picks one, and the pop-up that introduces it.
#pragma once

#include <string>
#include <vector>

#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::features {

class EnergyShopItem;

// What both have: the title, the state of the bar, and the refill for an ad.
class BaseEnergyScreen : public BaseScreen {
 protected:
  kit::PopupView& BuildFrame(Node& root);
  void BuildRewardedRefill(Node& body);
  void Prepare(const BaseScreenParameters& parameters) override;

  const std::string& CurrentSource() const { return _currentSource; }

 private:
  void UpdateEnergyVisuals();
  void UpdateRWVisuals();
  void OnRwClicked();

  std::string _currentSource;
  Text* _title = nullptr;
  kit::BarView* _bar = nullptr;
  kit::ButtonView* _rwButton = nullptr;
  Text* _rwTimer = nullptr;
};

// Sells energy for coins. Its type is ScreenType::OutOfEnergyScreen.
class RefillEnergyScreen final : public BaseEnergyScreen {
 private:
  void Build(Node& root) override;
  void OnCoinPurchaseClicked();
  bool TryCoinPurchase();
};

// Sells the store's bundles. Its type is ScreenType::OutOfEnergyPayerScreen.
class OutOfEnergyScreen final : public BaseEnergyScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  std::vector<EnergyShopItem*> _bundles;
};

class EnergyExistPopUpScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void OnClickCloseButton();
};

}  // namespace lark::features
