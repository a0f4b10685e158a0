// The free chest's looks: the panel at the top of the shop, the screen that shows what came out of it, the one-time
// introduction in the menu, and the menu step that shows it.
#pragma once

#include <vector>

#include "engine/core/task.h"
#include "engine/ui/rect_transform.h"
#include "framework/flow/flow_item.h"
#include "framework/inventory/reward_data.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {

enum class AdShowResult;

// Start-up hook: puts the panel into the shop and gives the shop's button its badge.
void AddFreeChestToShop();

struct FreeChestScreenParameters : BaseScreenParameters {
  FreeChestScreenParameters(std::vector<RewardData> rewards, Action onComplete)
      : rewards(std::move(rewards)), onComplete(std::move(onComplete)) {}

  std::vector<RewardData> rewards;
  Action onComplete;
};

// Shows the first two rewards of an opened chest, and hands all of them over as it is left.
class FreeChestScreen final : public BaseScreen {
 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void CloseScreen();

  Image* _chest = nullptr;
  std::vector<RewardTileView*> _tiles;
  std::vector<RewardData> _rewards;
  Action _onComplete;
};

// Tells of the chest once, and flies it to the shop's button. Either button leads out.
class FreeChestIntroScreen final : public OnCompleteScreen {
 public:
  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;

  Image* _chest = nullptr;
};

// The panel in the shop: a free opening first, then one for an ad every six hours.
class ShopFreeChest final : public UiComponent {
 public:
  static ShopFreeChest& Add(UiParent parent);

  void CheckClaim();
  void FreeClaim();
  void Claim();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void ShowClaimButtons();
  Task CountDown(int seconds);

  kit::ButtonView *_freeClaimButton = nullptr, *_claimButton = nullptr;
  Node *_countdownContainer = nullptr, *_notification = nullptr;
  Text* _timeLeftToClaimText = nullptr;
  Routine _countdown;
};

// Once the chest is there, until its introduction has been seen.
class FreeChestFlowItem final : public IFlowItem {
 public:
  void Process(Action onComplete) override;
};

}  // namespace lark::services
