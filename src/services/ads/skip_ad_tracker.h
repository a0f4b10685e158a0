// The ticket on a rewarded-ad button: it takes the place of the ad icon while the player holds one, and tears at a tap.
// It only animates; the button's owner asks for the ad.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/inventory/inventory_item_type.h"
#include "kit/buttons.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::services {

class SkipAdTracker : public Component {
 public:
  // Builds the ticket at `place` under the parent. The ad icon is optional.
  static SkipAdTracker& Add(UiParent parent, const Place& place, Button& button, Node* adIcon = nullptr);

  SkipAdTracker(Button& button, Node* adIcon, Node& ticket, Animator& animator)
      : _button(button), _adIcon(adIcon), _ticket(ticket), _skipAdAnimator(animator) {}

  void OnClick();

  InventoryItemType type = InventoryItemType::SkipAdTicket;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowCount(int amount);

  Button& _button;
  Ref<Node> _adIcon;
  Node& _ticket;
  Animator& _skipAdAnimator;
  bool _isAnimating = false;
};

// Eats the two halves of a torn ticket away from the tear, as a clip moves `locationValue` from 0 to 1.
class SkipTicketMaterialAnimator : public Component {
 public:
  explicit SkipTicketMaterialAnimator(std::vector<Image*> halves) : _halves(std::move(halves)) {}

  float locationValue = 0;

 private:
  void LateUpdate() override;

  std::vector<Image*> _halves;
};

// kit::AdButton with the ticket on it. Use it for every button that asks for a rewarded ad.
kit::ButtonView& RewardedAdButton(UiParent parent, std::string label, Action onTap, kit::ButtonOptions options = {});

}  // namespace lark::services
