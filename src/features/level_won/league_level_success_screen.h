// The screen of every won level, and the only way out of it. It celebrates, shows the rewards and their multipliers
// and, in a tournament, the player's climb; an ad doubles the coins.
//
// The level's coins are granted before it opens, as a delayed amount: the screen releases them to the counter as they
// fly in, and whatever is left as it ends. It ends once the coins and the trophies have both landed (a claim cuts the
// trophies short), by raising LevelSuccessFlowComplete on the hub. It never hides itself: one object serves one win.
#pragma once

#include "features/level_won/league_level_success_screen_parameters.h"
#include "kit/views.h"

namespace lark::services {
enum class AdShowResult;
}

namespace lark::features {

class LeagueLeaderboardCargoGiftBox;
class LevelWonView;

class LeagueLevelSuccessScreen final : public BaseScreen {
 public:
  // Start-up hook.
  static void RegisterToGameEventHub();

  // For the survivor event, which brings the crate. Null in the layout without a leaderboard, or before it is shown.
  LeagueLeaderboardCargoGiftBox* CargoGiftBox() const;

 private:
  void Build(Node& root) override;
  void PrepareOnce() override;
  void Prepare(const BaseScreenParameters& parameters) override;
  void ProcessBanners();

  void OnScreenOpenAnimationComplete();
  bool IsMultiplied() const;
  void CheckMultiplierAnimation();
  void OnPumped();
  void PlayLeaderboardAnimation();
  RectTransform& TrophySlot() const;
  void SendUnclaimedCoins();

  void OnClaimButtonClicked();
  void OnCoinMultiplierButtonClicked();
  void OnAdAnswer(services::AdShowResult result);
  void DoubleCoins();
  void PlayCoinAnimation();

  void CloseScreen(bool isTrophyAnimation);
  void OnEndFlowComplete();

  void BuildView();

  Node* _viewNode = nullptr;
  LevelWonView* _view = nullptr;
  LeagueLevelSuccessScreenParameters _win;
  bool _isInTournament = false;
  bool _isClaimButtonClicked = false;
  bool _areCoinsSent = false;
  bool _isTrophyAnimationOver = false;
  bool _isCoinAnimationOver = false;
  bool _isEndFlowTriggered = false;
};

}  // namespace lark::features
