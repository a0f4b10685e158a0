#pragma once

#include "engine/ui/rect_transform.h"
#include "features/league/leaderboard.h"
#include "kit/views.h"

namespace lark::inline engine {
class Animator;
}
namespace lark::features {

class RankPlateView;

// The plate of one ranking row: rank, avatar, name, the rank's reward and the trophies. It builds its looks on its own
// node, which is free to be moved and scaled.
class LeagueLeaderboardItemArea : public UiComponent {
 public:
  // All of it. The player's plate pulses, except on the level-won screen, which has its own motion for it.
  void UpdateUIForPrepare(const CellData& cell, bool isCompleteScreen);
  // Only the rank, the trophies and the reward: the plate stays whose it was.
  void UpdateUI(const CellData& cell);
  // The thump of the player's plate as it lands.
  void OnScrollAnimComplete();
  // Where won trophies fly to.
  RectTransform& TropyIcon() const;

 private:
  void OnAttached() override;
  void AddClips(Image& flash);
  void UpdateBoosterReward();
  void ShowTooltip();

  CellData _cell;
  RankPlateView* _rank = nullptr;
  kit::PlateView* _plate = nullptr;
  Animator* _animator = nullptr;
  kit::ButtonView* _reward = nullptr;
  Image *_trophyIcon = nullptr, *_rewardIcon = nullptr;
  Text *_trophies = nullptr, *_rewardText = nullptr;
};

}  // namespace lark::features
