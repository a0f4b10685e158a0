#pragma once

#include <string>

#include "features/lives/life_screen_parameters.h"
#include "kit/views.h"

namespace lark::services {
class ShopItem;
}

namespace lark::features {

// Shows the lives and sells more: all that are missing for coins, one for an ad, or a day without limit. When a level
// was waiting for a life, it starts as soon as there is one, with no further cost or check.
class LifeScreen final : public BaseScreen {
 private:
  void Build(Node& root) override;
  void BuildProducts(Node& stack);
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdateScreen();

  void BuyWithCoins();
  void BuyWithAd();
  void Close();
  void OnLivesBought();
  bool TryEnterGameplay();

  LifeScreenParameters _parameters{""};
  Text* _header = nullptr;
  Text* _bottomText = nullptr;
  Text* _timer = nullptr;
  Text* _unlimitedLifeDescription = nullptr;
  Node* _lifeBarFrame = nullptr;
  Node* _unlimitedLifeFrame = nullptr;
  kit::ButtonView* _coinButton = nullptr;
  kit::ButtonView* _adButton = nullptr;
  Text* _coinButtonLives = nullptr;
  services::ShopItem* _unlimitedLifeCard = nullptr;
  services::ShopItem* _goldenPassBanner = nullptr;
};

}  // namespace lark::features
