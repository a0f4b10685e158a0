/*
 * Leads from the end of a level to the next scene. A win arrives twice: as a hub event, which
 * opens the success screen, and as the rules' outcome, which is tracked; a loss opens an offer.
 * The screens answer with further hub events, and these load the next level, a retry or the menu,
 * mostly behind an interstitial.
 */
#include "gameplay/scene/level_end_flow.h"

#include "features/league/screens/tournament_screen_helper.h"
#include "features/league/tournament_helper.h"
#include "features/level_won/league_level_success_screen_parameters.h"
#include "framework/config/config_keys.h"
#include "framework/config/config_system.h"
#include "framework/levels/level_helper.h"
#include "framework/scenes/scene_handler.h"
#include "framework/screens/screen_manager.h"
#include "gameplay/elements/stop_manager.h"
#include "gameplay/rules/game_manager.h"
#include "gameplay/rules/survivor_adapter.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/ads/axon_event_tracker.h"
#include "services/fail_warnings/level_failed_screen_parameters.h"

namespace lark::gameplay {
namespace {

void LoadMenu(const char* source) { SceneHandler::LoadScene(SceneType::Menu, source); }

}  // namespace

void LevelEndFlow::OnCreate() {
  // The scene adds GameManager to this node just before this component, so it can be reached here.
  GameManager& rules = GameManager::Get();
  // The rules' own handlers come first on each event, as they did when they also led on.
  rules.onJoiningEvents.Subscribe(this, &LevelEndFlow::JoinEvents);
  rules.onStarted.Subscribe(this, [] { services::AxonEventTracker::LevelStart(GameManager::Get().LevelIndex()); });
  LevelEnd::OnEnded().Subscribe(this, &LevelEndFlow::OnEnded);
}

void LevelEndFlow::JoinEvents() {
  const auto on = [this](GameEventType type, std::function<void(Parameters&)> handler) {
    GameEventHubHelper::Register(this, type, {.distribute = std::move(handler)});
  };
  LevelEnd::OnWon(this,
                  {.distribute = [this](const LevelOutcome& won, Parameters& parameters) { OnWon(won, parameters); }});
  on(GameEventType::LevelSuccessFlowComplete,
     [this](auto&) { ShowInterstitial("success", [this] { GoToNextLevel(); }); });
  on(GameEventType::LevelRetry, [this](auto&) { ShowInterstitial("fail_retry", [this] { Retry(); }); });
  // Going home from a screen loads the menu at once, without the ad that quitting shows.
  on(GameEventType::ReturnHome, [](auto&) { LoadMenu("OnReturnHome"); });
  on(GameEventType::Quit, [this](auto& parameters) { OnQuit(parameters); });
}

void LevelEndFlow::OnWon(const LevelOutcome& won, Parameters& parameters) {
  features::LeagueLevelSuccessScreenParameters screen;
  screen.multiplierAmount = won.multiplier;
  screen.rewardData = {InventoryItemType::Currency1, won.coins};
  screen.gainedCollectibles = GameControllerBase::GetActiveCollectiblesOnLevelSuccess(won, parameters);
  screen.gameEndType = won.EndType();
  // Holds copies of the screen data and the flag, because a gift box may call it after OnWon has
  // returned and `won` is gone.
  const Action showScreen = [screen, isPlayed = won.IsPlayedWin()] {
    // A win that was not played gets no success screen; OnEnded takes it to the menu.
    if (!isPlayed) return;
    ScreenManager::ShowScreen(features::TournamentScreenHelper::GetCompleteScreenForTournament(), screen);
  };
  if (won.isSurvivorRun && features::TournamentHelper::IsAnyTournamentActive()) {
    // The screen now depends on the adapter calling back. The default adapter does so at once.
    SurvivorAdapter::Get().ShowCargoGiftBox(showScreen);
  } else {
    showScreen();
  }
}

void LevelEndFlow::OnEnded(const LevelOutcome& outcome) {
  if (!outcome.IsWin()) return OpenEndGameOffer(outcome);
  services::AxonEventTracker::LevelComplete(outcome.level);
  // A played win stops here and waits for LevelSuccessFlowComplete from its screen.
  if (!outcome.IsPlayedWin()) ShowInterstitial("", [] { LoadMenu("Level skip"); });
}

void LevelEndFlow::OpenEndGameOffer(const LevelOutcome& lost) {
  const bool isNormal = !lost.isSurvivorRun;
  services::LevelFailedScreenParameters offer;
  offer.attemptCount = LevelHelper::GetLevelAttemptNumber();
  // A loss that carries no reason is presented as running out of moves.
  offer.failReason = lost.failReason.value_or(LevelFailReason::Move);
  offer.rewardedRewardAmount = offer.coinRewardAmount = GameManager::kReviveMoves;
  offer.canShowSkipButton = isNormal;
  // The view is fetched for a stuck loss alone; other reasons leave the field as it was built.
  if (offer.failReason == LevelFailReason::Stuck) offer.stuckView = StopManager::Instance()->StuckView();
  if (!isNormal) offer.customVisuals = "SurvivorMode";
  ScreenManager::ShowScreen(isNormal ? ScreenType::EndGameOfferScreen : ScreenType::SurvivorEndGameOfferScreen, offer);
}

void LevelEndFlow::ShowInterstitial(const char* triggerId, Action next) {
  // The ad's result is ignored, so the flow goes on whether or not an ad was shown, but only once
  // the ad manager calls back.
  services::AdManagerAdapter::ShowInterstitialAd({triggerId}, Bind([next](services::AdShowResult) { next(); }));
}

void LevelEndFlow::GoToNextLevel() {
  const int index = LevelHelper::GetLevelIndex();
  // The index is used as read, with nothing added here. If the start level were 10, index 9 would
  // load the game scene again and index 10 would go to the menu.
  if (index >= ConfigSystem::GetInt(ConfigKeys::SagaStartLevel)) return LoadMenu("Level success after");
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, index);
  SceneHandler::LoadScene(SceneType::Game, "Level success pre");
}

void LevelEndFlow::Retry() {
  if (!SurvivorAdapter::IsRunning()) return SceneHandler::LoadScene(SceneType::Game, "Level Retry Inter");
  // A survivor retry states its level and game type before the load, while a normal retry passes
  // neither. The load goes through the adapter so that an installed one can replace it.
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelIndex, LevelHelper::GetLevelIndex());
  SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::GameStartType, GameType::SurvivorMode);
  SurvivorAdapter::Get().LoadGameScene();
}

void LevelEndFlow::OnQuit(const Parameters& parameters) {
  // In both of these cases the event's own screen leads to the menu.
  const ParameterValue* lostStreak = parameters.Find("win_streak_event_failed");
  // A missing parameter counts as no lost streak, so the quit goes on to the ad and the menu.
  if (SurvivorAdapter::IsRunning() || (lostStreak && lostStreak->As<bool>())) return;
  ShowInterstitial("home", [] { LoadMenu("GameQuit"); });
}

}  // namespace lark::gameplay
