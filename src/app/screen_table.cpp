#include "app/screen_table.h"

#include "features/level_won/league_level_success_screen.h"
#include "framework/privacy/consent_screens.h"
#include "framework/privacy/privacy_screens.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/startup_screens.h"

namespace lark::app {

// A row reads: ScreenManager::Define<ShopScreen>(ScreenType::ShopScreen, {.isFullScreen = true});
void DefineScreens() {
  // Start-up and privacy.
  ScreenManager::Define<ConnectionProblemsScreen>(ScreenType::ConnectionProblems);
  ScreenManager::Define<ConnectionProblemsScreen>(ScreenType::ConnectionProblemsScreenInitial);
  ScreenManager::Define<ConsentScreen>(ScreenType::ConsentScreen);
  ScreenManager::Define<ConsentCCPAScreen>(ScreenType::ConsentCCPAScreen);
  ScreenManager::Define<PrivacySettingsScreen>(ScreenType::PrivacySettingsScreen);
  ScreenManager::Define<DoNotSellScreen>(ScreenType::DoNotSellScreen);
  ScreenManager::Define<OptOutScreen>(ScreenType::OptOutScreen);
  ScreenManager::Define<PortabilityScreen>(ScreenType::PortabilityScreen);
  ScreenManager::Define<PortabilityResultScreen>(ScreenType::PortabilityResultScreen);
  ScreenManager::Define<ResultScreen>(ScreenType::ResultScreen);

  // Settings, profile and rewards.

  // Energy and lives.

  // Losing, purchases and the shop.

  // Winning, multipliers and the league.
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Empty);
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Starter);
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Rookie);
  ScreenManager::Define<features::LeagueLevelSuccessScreen>(ScreenType::LeagueLeaderboardCompleteScreen_Trophy);

  // In a level.
}

}  // namespace lark::app
