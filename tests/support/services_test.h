#pragma once

#include "framework/analytics/parameters.h"
#include "framework/inventory/inventory_item_type.h"
#include "services/ads/ad_manager_adapter.h"
#include "services/purchases/iap_item_type.h"
#include "support/framework_test.h"

namespace lark::test {

// The ad and purchase layers on the framework's core, without the game. Script the stand-ins, then Start. The store
// buys without asking.
class ServicesTest : public FrameworkTest {
 protected:
  using Config = std::map<std::string, std::string>;

  ServicesTest();

  // Runs the start-up hooks and the initializer, and steps no frame.
  void Begin(const Config& config = {});
  // Begin, and the frames in which the SDKs start and the first ads load.
  void Start(const Config& config = {});
  // Kills the app, and launches it as far as just before Begin.
  void KillAndLaunch();

  Json Service(std::string_view name, const Json& keys = Json::object());
  // Steps until the store has answered and has had its confirmation.
  void Buy(services::IAPItemType type, Parameters extra = {});
  static int Count(InventoryItemType type);
  static bool AreButtonsBlocked();
  std::vector<std::string> AttributionEvents();

  bool loadingEnded = false;
  std::vector<services::IAPResultType> purchaseResults;
};

}  // namespace lark::test
