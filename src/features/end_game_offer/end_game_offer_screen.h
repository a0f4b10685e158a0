// The way out of a lost level. It sells a continue for coins or an ad; a refusal shows the warnings of what would be
// lost, one a tap, and then offers retry, skip or home. It never touches the level: it tells the hub what was chosen.
#pragma once

#include <string>

#include "features/end_game_offer/level_fail_end_game_offer_helper.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/end_game_offer_answer.h"

namespace lark::features {

class EndGameOfferView;

// For ScreenType::EndGameOfferScreen and SurvivorEndGameOfferScreen, with LevelFailedScreenParameters.
class EndGameOfferScreen final : public BaseScreen {
 private:
  enum class CoinEgoSource { CoinEgoButton = 0, EgoScreenBanner = 1 };

  void Build(Node& root) override;
  void Prepare(const BaseScreenParameters& parameters) override;

  void OnCoinEndGameOfferButtonClicked(CoinEgoSource source, bool spendCoins = true);
  void OnRewardedEndGameOfferButtonClicked();
  void OnNoThanksClicked();
  void OnRetryClicked();
  void ProcessRetryClicked();
  void OnSkipClicked();
  void OnFreeSkipClicked();
  void OnHomeClicked();

  bool ShowNextWarning();
  bool TryOpenGateScreen();
  void ShowRewardedAd(std::string placement, Action onRewarded);
  void ShowInterstitial(std::string placement, Action next);
  EndGameOfferAnswer Answer(services::EGOAcceptType type, int rewardAmount) const;
  std::string Source() const;

  EndGameOfferView* _view = nullptr;

  // Of one showing.
  struct Showing {
    services::LevelFailReason failReason{};
    EndGameOfferTerms terms;
    int failWarningIndex = 0;
    std::string failWarning;  // The name of the one on show.
    bool isInRetryScreen = false;
    bool isAnswerDue = false;  // A ticket answers late and blocks no button, so every choice waits for this.
    bool hasPaidEnergy = false;
  } _now;
};

}  // namespace lark::features
