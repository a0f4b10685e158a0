#include "app/screen_table.h"

#include "framework/screens/screen_manager.h"
#include "framework/privacy/privacy_screens.h"
#include "framework/privacy/consent_screens.h"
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

  // In a level.
}

}  // namespace lark::app
