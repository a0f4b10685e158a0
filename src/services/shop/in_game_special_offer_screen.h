#pragma once

#include "framework/screens/base_screen.h"

namespace lark::services {

class ShopItem;

// Sells the no-ads offer to a player who wants the level's banner gone. No screen type is given to it so far.
class InGameSpecialOfferScreen final : public OnCompleteScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  ShopItem* _card = nullptr;
};

}  // namespace lark::services
