// The ad network's own conversion events. They travel through the mediation SDK, and wait here until it is ready.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/inventory/inventory_item_type.h"

namespace lark::services {

class AxonEventTracker {
 public:
  // Start-up hook. The tracker hears of app opens, inventory changes and the shop by itself.
  static void Init();

  static void AppOpen();
  static void GameShopEnter();
  // A spend is negative. Only coins, lives, tickets and energy are reported.
  static void VirtualResourceTransaction(InventoryItemType type, std::int64_t value);

  static void LevelStart(int level);
  static void LevelComplete(int level);
  static void TutorialComplete();  // sent once per install
  static void EnergyDepleted();
  static void UseProp(std::string_view propType);  // "helicopter" or "hint"

  static void RewardedAdOpportunity();
  static void AdView(std::string_view adType);
  static void AdClicked(std::string_view adType);
};

}  // namespace lark::services
