/*
 * Brings up the ad and purchase layers by hand, in the order that Begin gives, and then lets tests
 * script services, buy things and look at the results. Start is Begin with some frames after it.
 * Callbacks fill `loadingEnded` and `purchaseResults`, which belong to the fixture and so outlive
 * a killed app.
 */
#include "support/services_test.h"

#include "engine/scene/scene.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/screens/event_manager.h"
#include "framework/startup/initializer.h"
#include "framework/utility/main_thread_dispatcher.h"
#include "kit/kivo_button.h"
#include "platform/desktop/desktop_attribution.h"
#include "services/ads/ad_manager.h"
#include "services/ads/axon_event_tracker.h"
#include "services/ads/external_networks_adapter.h"
#include "services/ads/no_ad_banner_container.h"
#include "services/ads/skip_ad_ticket_adapter.h"
#include "services/purchases/iap_helper.h"
#include "services/purchases/ltv_tracker.h"
#include "services/purchases/purchase_canvas.h"

namespace lark::test {

using namespace services;

ServicesTest::ServicesTest() { Service("billing", {{"outcome", "buy"}}); }

void ServicesTest::Begin(const Config& config) {
  // Comes first, so that the settings are there for whichever hook below reads them.
  InstallConfig(config);
  Scene::DefineTemplate("BannerCanvas", NoAdBannerContainer::Build);
  Scene::DefineTemplate("IAPManager", BuildIAPManager);
  KIVOMainThreadDispatcher::Initialize();
  EventManager::Init();
  AxonEventTracker::Init();
  AdManager::AddSelf();
  AdManagerExternalNetworksAdapter::AddSelf();
  IAPHelper::AddToInitializer();
  LTVTracker::RegisterToEvents();
  SkipAdTicketAdapter::RegisterToIAPHelper();
  // Begin may run again after KillAndLaunch, and the flag must not still speak for the life
  // before. The callback is registered ahead of Initialize so that an early completion is not
  // missed.
  loadingEnded = false;
  Initializer::RegisterHolderInitializationComplete([this] { loadingEnded = true; });
  Initializer::Initialize();
}

void ServicesTest::Start(const Config& config) {
  Begin(config);
  Step(6);
}

void ServicesTest::KillAndLaunch() {
  Kill();
  Launch();
  // Begin or Start has to follow. Results of earlier purchases are kept.
  StartFramework();
}

Json ServicesTest::Service(std::string_view name, const Json& keys) {
  // A command that yields nothing makes value() throw, which fails the test at this point.
  return desktop.RunServiceCommand(name, keys).value();
}

void ServicesTest::Buy(IAPItemType type, Parameters extra) {
  // Results are appended, so several purchases stay in the order in which they were answered.
  IAPHelper::StartPurchase(type, "shop", [this](auto result) { purchaseResults.push_back(result); }, std::move(extra));
  Step(4);
}

int ServicesTest::Count(InventoryItemType type) { return InventoryHelper::GetInventoryItem(type); }

// A button made on the spot has had nothing set on it here, so if it cannot be used, the cause
// lies outside it.
bool ServicesTest::AreButtonsBlocked() { return !kit::KivoButton().IsInteractable(); }

std::vector<std::string> ServicesTest::AttributionEvents() {
  return StandIn<platform::DesktopAttribution>().EventNames();
}

}  // namespace lark::test
