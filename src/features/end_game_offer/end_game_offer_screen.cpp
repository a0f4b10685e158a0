/*
 * Turns the taps on a lost level's popup into game events, with coins, ads, warnings and gate
 * screens in between. Prepare starts a fresh _now for each showing, and the handlers read and
 * change it while the view only draws. A refusal goes through the warnings first, then a possible
 * gate screen, then the retry stage. Taps other than the coin button's pass through a wrapper that
 * drops them while a rewarded ad has yet to answer.
 */
#include "features/end_game_offer/end_game_offer_screen.h"

#include "engine/scene/scene.h"
#include "features/end_game_offer/end_game_offer_view.h"
#include "features/end_game_offer/end_game_special_offer_item.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "features/lives/life_screen_parameters.h"
#include "features/lives/life_system_helper.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_keys.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/utility/event_system_helper.h"
#include "kit/buttons.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "services/play_checks/enter_gameplay_helper.h"
#include "services/shop/shop_helper.h"

namespace lark::features {

using namespace services;
namespace {

void Raise(GameEventType type) { GameEventHubHelper::TriggerEvent(type); }

}  // namespace

void EndGameOfferScreen::Build(Node& root) {
  // Wraps a handler so that it does nothing while isAnswerDue is set. The coin action goes without
  // it, because its handler is also reached from the banner and the shop and so makes the same
  // check itself.
  const auto choice = [this](void (EndGameOfferScreen::*choose)()) {
    return Bind([this, choose] {
      if (!_now.isAnswerDue) (this->*choose)();
    });
  };
  _view = &root.Add<EndGameOfferView>(EndGameOfferView::Actions{
      .coins = Bind([this] { OnCoinEndGameOfferButtonClicked(CoinEgoSource::CoinEgoButton); }),
      .ad = choice(&EndGameOfferScreen::OnRewardedEndGameOfferButtonClicked),
      .refuse = choice(&EndGameOfferScreen::OnNoThanksClicked),
      .retry = choice(&EndGameOfferScreen::OnRetryClicked),
      .skip = choice(&EndGameOfferScreen::OnSkipClicked),
      .freeSkip = choice(&EndGameOfferScreen::OnFreeSkipClicked),
      .home = choice(&EndGameOfferScreen::OnHomeClicked)});
}

void EndGameOfferScreen::Prepare(const BaseScreenParameters& parameters) {
  const auto& fail = parameters.As<services::LevelFailedScreenParameters>();
  // Assigning a whole new Showing also resets what is not named here: the warning index, the retry
  // stage, the due answer and the paid energy of the last showing.
  _now = {.failReason = fail.failReason, .terms = LevelFailEndGameOfferHelper::GetTerms(fail)};
  _view->ShowOffer(fail, _now.terms, ConfigSystem::GetBool(ConfigKeys::IsNoThanksButtonEnabled));

  // A fault in the banner's data must not cost the player the rest of the screen.
  std::vector<EndGameBanner> banners;
  Guard([&] {
    if (const auto banner = LevelFailEndGameOfferHelper::BannerExists()) banners.push_back(*banner);
  });
  _view->banners->Prepare(banners, _now.failReason,
                          Bind([this] { OnCoinEndGameOfferButtonClicked(CoinEgoSource::EgoScreenBanner); }));
  // The key must be one of those the view has a row for, be it the custom one or the level type's
  // name.
  _view->ShowVisuals(fail.customVisuals ? *fail.customVisuals : EnumName(LevelHelper::GetPlayedLevel().type));
}

// ---- Continuing ----

std::string EndGameOfferScreen::Source() const { return "ego_" + EnumName(_now.failReason); }

EndGameOfferAnswer EndGameOfferScreen::Answer(services::EGOAcceptType type, int rewardAmount) const {
  return {.acceptType = type, .failReason = _now.failReason, .rewardAmount = rewardAmount};
}

void EndGameOfferScreen::OnCoinEndGameOfferButtonClicked(CoinEgoSource source, bool spendCoins) {
  // A pending purchase may lead here long after the offer was taken or refused.
  if (!IsScreenActive() || _now.isInRetryScreen || _now.isAnswerDue) return;
  // Too few coins open the shop, whose callback enters this method again. The price is then tried
  // anew, so the offer is taken only once the coins really cover it.
  if (spendCoins && !InventoryHelper::TrySpendItem(InventoryItemType::Currency1, _now.terms.coinPrice, Source())) {
    return services::ShopHelper::OpenForCoins(
        Source(), Bind([this] { OnCoinEndGameOfferButtonClicked(CoinEgoSource::CoinEgoButton); }));
  }
  if (source == CoinEgoSource::CoinEgoButton) AudioManager::PlayAudio(AudioType::CoinCollect);
  EndGameOfferAnswer answer = Answer(services::EGOAcceptType::Coin, _now.terms.coinRewardAmount);
  // Tells which warning was on show when the player paid. It is empty if none was.
  answer.failWarning = _now.failWarning;
  HideScreen();
  EndGameOffer::RaiseUsed(answer, AnalyticsKeyList{"accept_type", "fail_reason", "fail_warning"});
}

// A ticket counts as a watched ad.
void EndGameOfferScreen::OnRewardedEndGameOfferButtonClicked() {
  // The ad's answer enables the button again whatever the result, so after a failed ad the offer
  // can be tried once more.
  _view->adButton->SetInteractable(false);
  ShowRewardedAd(Source(), [this] {
    EndGameOffer::RaiseUsed(Answer(services::EGOAcceptType::AdWatch, _now.terms.rewardedRewardAmount));
    HideScreen();
  });
}

// ---- Refusing ----

void EndGameOfferScreen::OnNoThanksClicked() {
  // Each refusal uses up one warning, and nothing below runs until none is left.
  if (ShowNextWarning()) return;
  // The order of the tests matters, since TryOpenGateScreen hides this screen and opens another.
  // It is tried on the first refusal too, but not in a win streak stage. Only a refusal made in
  // the retry stage, with no gate opened, goes home.
  if (!EndGameOfferAdapter::Get().isInWinStreakStage() && !TryOpenGateScreen() && _now.isInRetryScreen) {
    return ShowInterstitial("fail_close", [] { Raise(GameEventType::ReturnHome); });
  }
  // From here on a late coin purchase no longer continues the level, because the coin handler
  // checks this flag.
  _now.isInRetryScreen = true;
  _view->ShowRetry(_now.terms);
  Raise(GameEventType::EndGameOfferRejected);
}

bool EndGameOfferScreen::ShowNextWarning() {
  Node& place = _view->ClearPicture();
  _now.failWarning.clear();
  const auto warning = services::FailWarningHelper::FailWarningExists(_now.failWarningIndex);
  if (!warning) return false;
  Scene::Instantiate(*warning, place);
  // Keeps what follows the last slash, so "warnings/Streak" gives "Streak". Without a slash, rfind
  // returns npos, adding 1 wraps it to 0, and the whole name is kept.
  _now.failWarning = warning->substr(warning->rfind('/') + 1);
  return true;
}

// Hands over to a screen that stands between the player and another try, if there is one.
bool EndGameOfferScreen::TryOpenGateScreen() {
  // Lives come before the pre-booster screen, and at most one of the two opens.
  if (features::LifeSystemHelper::IsLifeSystemActive() && !features::LifeSystemHelper::CanEnterGameplay()) {
    HideScreen();
    ScreenManager::ShowScreen(ScreenType::LifeScreen,
                              features::LifeScreenParameters(features::LifeSources::kFailRetry));
    return true;
  }
  if (ConfigSystem::GetBool(ConfigKeys::PreBoosterEnabled) && ScreenManager::IsDefined(ScreenType::PreBoosterScreen)) {
    HideScreen();
    ScreenManager::ShowScreen(ScreenType::PreBoosterScreen);
    return true;
  }
  return false;
}

// ---- Retry, skip and home ----

void EndGameOfferScreen::OnRetryClicked() {
  // Energy is paid once a showing. If the entry check later refuses, the next tap on retry comes
  // straight through here without paying again.
  if (!features::EnergyHelper::IsEnabled() || _now.hasPaidEnergy) return ProcessRetryClicked();
  using enum features::EnergyAnimationSource;
  _now.hasPaidEnergy = features::EnergyManager::TryConsumeEnergy(
      EnergyBar, PlayButtonEnergyContainer, "ego_", Bind([this] {
        DelayUnscaled(this, features::EnergyHelper::kDelayedCallDuration, [this] { ProcessRetryClicked(); });
      }));
  // Input stays off while the energy animation plays. ProcessRetryClicked turns it on again, so
  // the callback above has to reach it.
  if (_now.hasPaidEnergy) EventSystemHelper::ToggleAllInput(false);
}

void EndGameOfferScreen::ProcessRetryClicked() {
  // The screen of a check that refuses needs input, and so does the interstitial.
  EventSystemHelper::ToggleAllInput(true);
  if (!services::EnterGameplayHelper::TryEnterGameplay()) return;
  // Stops a second tap while the interstitial is up. ShowRetry enables the button again at the
  // next showing.
  _view->retryButton->SetInteractable(false);
  ShowInterstitial("fail_retry", [] { Raise(GameEventType::LevelRetry); });
}

void EndGameOfferScreen::OnSkipClicked() {
  ShowRewardedAd("fail_skip", [this] { OnFreeSkipClicked(); });
}

void EndGameOfferScreen::OnFreeSkipClicked() {
  Raise(GameEventType::LevelSkip);
  HideScreen();
}

void EndGameOfferScreen::OnHomeClicked() {
  _view->homeButton->SetInteractable(false);
  ShowInterstitial("fail_home", [this] {
    Raise(GameEventType::ReturnHome);
    HideScreen();
  });
}

// ---- Ads ----

void EndGameOfferScreen::ShowRewardedAd(std::string placement, Action onRewarded) {
  _now.isAnswerDue = true;
  // Clears the flag before anything else and on failure too, or the wrapped choices would stay
  // dead. Any result but Failed earns the reward.
  const auto onAnswer = [this, onRewarded](services::AdShowResult result) {
    _now.isAnswerDue = false;
    _view->adButton->SetInteractable(true);
    if (result != services::AdShowResult::Failed) onRewarded();
  };
  services::AdManagerAdapter::ShowRewardedAd({std::move(placement)}, Bind(onAnswer));
}

void EndGameOfferScreen::ShowInterstitial(std::string placement, Action next) {
  // The result is ignored, so an interstitial that fails to show still lets the player go on.
  services::AdManagerAdapter::ShowInterstitialAd({std::move(placement)},
                                                 Bind([next](services::AdShowResult) { next(); }));
}

}  // namespace lark::features
