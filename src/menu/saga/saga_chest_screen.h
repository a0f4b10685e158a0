// The chest of a level just won. The box flies in from the menu and opens by itself, granting its free rewards; then,
// where the configuration allows, a second gift offers more for a rewarded ad.
#pragma once

#include <vector>

#include "framework/inventory/reward_data.h"
#include "framework/rewards/reward_tiles.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::services {
enum class AdShowResult;
}

namespace lark::menu {

class SagaChestView;

struct SagaChestScreenParameters : OnCompleteScreenParameters {
  SagaChestScreenParameters(Action onComplete, std::vector<RewardData> freeRewards, std::vector<RewardData> adRewards)
      : OnCompleteScreenParameters(std::move(onComplete)),
        freeRewards(std::move(freeRewards)),
        adRewards(std::move(adRewards)) {}

  std::vector<RewardData> freeRewards;
  std::vector<RewardData> adRewards;
};

class SagaChestScreen final : public BaseScreen {
 public:
  static constexpr float kAppearWaitDuration = 1.3f;  // The box has landed by then.
  static constexpr float kCollectWaitDuration = 1.5f;

  void FreeClaimClicked();
  void PrepareForAd();
  void AdClaimClicked();
  void NoThanksClicked();
  void OnClaimEnd();

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnChestArrived();
  void OnAdAnswer(services::AdShowResult result);
  void RevealAndCount(const std::vector<RewardData>& rewards);
  void Finish();

  kit::PopupView* _popup = nullptr;
  Node *_freeStep = nullptr, *_adStep = nullptr;
  RectTransform* _sagaChestTarget = nullptr;
  SagaChestView* _chest = nullptr;
  SagaChestView* _gift = nullptr;
  RewardRowView* _adRewardRow = nullptr;
  kit::ButtonView *_freeClaimButton = nullptr, *_adClaimButton = nullptr, *_noThanksButton = nullptr;
  Text* _noThanksText = nullptr;

  Action _onComplete;
  std::vector<RewardData> _freeRewards, _adRewards;
  int _step = 0;
  int _energyRewardAmount = 0;
  bool _isClaiming = false;
};

}  // namespace lark::menu
