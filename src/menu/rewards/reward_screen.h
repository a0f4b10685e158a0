// Shows what a feature has just granted, and on the claim sends each reward to its place on the menu. See
// reward_screen_helper.h for how to use it.
#pragma once

#include <vector>

#include "kit/views.h"
#include "services/rewards/reward_screen_helper.h"

namespace lark::services {
class RewardScreenItem;
}

namespace lark::menu {

class RewardScreen : public BaseScreen {
 public:
  // With coins on show, it closes once their pile has gone.
  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void LayOutSlots(int count);
  Task DoTransition(CurvedCollectParameters flight, std::vector<RewardData> rewards);
  void CreateItems(const std::vector<RewardData>& rewards);
  void AllowClaim();
  void CollectClick();
  void CollectInGame();
  void CollectInMenu();

  CanvasGroup* _frame = nullptr;
  Text* _title = nullptr;
  Text* _subtitle = nullptr;
  Node* _rows = nullptr;
  RectTransform* _originStand = nullptr;
  kit::ButtonView* _claim = nullptr;

  services::RewardScreenParameters _showing{services::RewardScreenType::StarCollection};
  std::vector<RectTransform*> _slots;
  std::vector<services::RewardScreenItem*> _items;
  Ref<Node> _origin;
  Action _onClosed;
  bool _canCollectRewards = false;
};

}  // namespace lark::menu
