// One button of the generic booster panel. This is its state machine and its payments; booster_panel.h gives it looks.
#pragma once

#include <map>
#include <optional>

#include "engine/scene/component.h"
#include "framework/inventory/inventory_item_type.h"
#include "gameplay/boosters/panel/booster_controller.h"

namespace lark::kit {
class KivoButton;
}

namespace lark::gameplay::booster_panel {

enum class BoosterPurchaseType { Ad = 0, Coin = 1 };

struct BoosterData {
  BoosterType type;
  InventoryItemType item;
  InventoryItemType timedItem;
  int openLevel = 0;
  BoosterPurchaseType purchaseType = BoosterPurchaseType::Coin;
  int currencyPrice = 0;
  bool inGamePurchaseEnabled = true;
};

class BoosterButton : public Component {
 public:
  struct Parts {
    kit::KivoButton& button;
    Node& tooltip;
    std::map<BoosterButtonState, Node*> stateVisuals;  // Each shows in its state alone.
  };

  BoosterButton(const BoosterData& data, Parts parts) : _data(data), _parts(std::move(parts)) {}

  BoosterButtonState CurrentState() const { return _state; }
  virtual void RefreshState(bool isClicked, bool isPlayFinished);
  // Also the click of the pop-up's close button.
  virtual void OnBoosterClicked();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  virtual void InitTimed();
  virtual BoosterButtonState CalculateNewState(bool isClicked, bool isPlayFinished) const;
  virtual void OnLockClicked();
  virtual void RemoveCanvasForInfoScreen();

 private:
  void SetState(BoosterButtonState state);
  void OnBoosterUsed(BoosterType type);
  void BuyWithCoins();

  BoosterData _data;
  Parts _parts;
  BoosterButtonState _state = BoosterButtonState::None;
  std::optional<double> _lastClickedTime;
  bool _isTimedActive = false;
  bool _isTimedUsed = false;
};

}  // namespace lark::gameplay::booster_panel
