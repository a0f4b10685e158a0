#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "framework/inventory/reward_data.h"
#include "framework/screens/base_screen.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}

namespace lark::features {

struct LevelRaceClaimScreenParameters : BaseScreenParameters {
  LevelRaceClaimScreenParameters(int order, std::vector<RewardData> rewards, Action onComplete)
      : order(order), rewards(std::move(rewards)), onComplete(std::move(onComplete)) {}

  int order = 0;  // the player's place, from 0 to 2
  std::vector<RewardData> rewards;
  Action onComplete;
};

// The chest of one place. Its rewards were granted before it opened; opening shows the first two and lets the counters
// catch up with all of them.
class LevelRaceClaimChest : public UiComponent {
 public:
  void Prepare(const std::vector<RewardData>& rewards);
  void Play(Action onEnd);

  // Called by the opening.
  void PlaySound();
  void OnClaimEnd();

 private:
  friend class LevelRaceClaimScreen;
  void Build(Sprite closed, Sprite open);
  // Once per showing.
  void Release();

  Animator* _animator = nullptr;
  std::array<Image*, 2> _rewardImages{};
  std::array<Text*, 2> _rewardTexts{};
  std::vector<RewardData> _rewards;
  Action _onClaimEnd;
  bool _isReleased = true;
};

// Opens the chest of the player's place, then offers the way on.
class LevelRaceClaimScreen final : public BaseScreen {
 public:
  void HideScreen(std::string_view source = {}) override;

 private:
  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void OnContinueClicked();

  std::array<LevelRaceClaimChest*, 3> _chests{};
  CanvasGroup* _continueButtonContainer = nullptr;
  kit::ButtonView* _continueButton = nullptr;
  Text* _endText = nullptr;
  Action _onComplete;
};

}  // namespace lark::features
