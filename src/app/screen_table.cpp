#include "app/screen_table.h"

#include "framework/screens/screen_manager.h"

namespace lark::app {

// A row reads: ScreenManager::Define<ShopScreen>(ScreenType::ShopScreen, {.isFullScreen = true});
void DefineScreens() {
  // Start-up and privacy.

  // Settings, profile and rewards.

  // Energy and lives.

  // Losing, purchases and the shop.

  // Winning, multipliers and the league.

  // In a level.
}

}  // namespace lark::app
