/*
 * Turns game events into named events with text parameters and hands them to the mediation SDK.
 * The event methods go through Track, which sends at once when the SDK is ready and otherwise
 * queues in the shared State. OnSdkInitialized flips that switch and sends the queue in order.
 * Init must run first, since it makes the subscription that leads there.
 */
#include "services/ads/axon_event_tracker.h"

#include "framework/inventory/inventory_analytics.h"
#include "framework/logging/log.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/initial_analytics_events.h"
#include "platform/ads.h"

namespace lark::services {
namespace {

using platform::AdEventData;

// Bounds the memory used while the SDK is not ready. The oldest events are kept: with 64 waiting,
// the 65th is dropped.
constexpr std::size_t kMaxPendingEvents = 64;
const PersistedItem<bool> kTutorialCompleteSent{"axon_tutorial_complete_sent", false};

struct State {
  bool initialized = false;
  std::vector<std::pair<std::string, AdEventData>> pending;
};

void Send(const std::string& name, const AdEventData& data) {
  // A std::exception from the SDK ends here as a warning, so the game code that reports an event
  // is not interrupted by it.
  try {
    platform::AdMediation().TrackEvent(name, data);
  } catch (const std::exception& error) {
    Log::Warn("[AxonEventTracker] TrackEvent failed for '{}': {}", name, error.what());
  }
}

void Track(std::string name, AdEventData data = {}) {
  State& state = RunState<State>();
  if (state.initialized) return Send(name, data);
  if (state.pending.size() < kMaxPendingEvents) state.pending.emplace_back(std::move(name), std::move(data));
}

void OnSdkInitialized() {
  State& state = RunState<State>();
  // Set before the queue is emptied, so an event tracked meanwhile is sent rather than queued. The
  // exchange takes the queue out of State first, so the loop runs over a list that Track cannot
  // change.
  state.initialized = true;
  for (const auto& [name, data] : std::exchange(state.pending, {})) Send(name, data);
}

AdEventData AdParameters(std::string_view adType) {
  return adType.empty() ? AdEventData() : AdEventData{{"ad_type", std::string(adType)}};
}

// Null for a kind that the network does not hear of.
const char* MapResourceType(InventoryItemType type) {
  using enum InventoryItemType;
  // Both ticket kinds share one name, so the network cannot tell them apart.
  constexpr std::pair<InventoryItemType, const char*> kResources[] = {{Currency1, "COINS"},
                                                                      {Life, "HEARTS"},
                                                                      {SkipAdTicket, "TICKETS"},
                                                                      {WheelSpinTicket, "TICKETS"},
                                                                      {Energy, "ENERGY"}};
  for (const auto& [kind, name] : kResources) {
    if (kind == type) return name;
  }
  return nullptr;
}

}  // namespace

void AxonEventTracker::Init() {
  InitialAnalyticsEvents::OnAppOpen().Subscribe(&AppOpen);
  InventoryAnalytics::OnResourceTransaction().Subscribe(&VirtualResourceTransaction);
  ScreenManager::OnShopEntered().Subscribe(&GameShopEnter);
  // An SDK that is ready already may have made its announcement, so the queue is opened now
  // instead of waiting for one.
  if (platform::AdMediation().IsInitialized()) return OnSdkInitialized();
  platform::AdMediation().OnInitialized().Subscribe(&OnSdkInitialized);
}

void AxonEventTracker::VirtualResourceTransaction(InventoryItemType type, std::int64_t value) {
  // 50 coins spent go out as value "-50" with resource_type "COINS"; an unmapped kind sends
  // nothing.
  if (const char* resource = MapResourceType(type)) {
    Track("virtual_resource_transaction", {{"value", std::to_string(value)}, {"resource_type", resource}});
  }
}

void AxonEventTracker::TutorialComplete() {
  if (PersistenceManager::Get(kTutorialCompleteSent)) return;
  // Stored before sending, so a second call finds the flag even while the event still waits in the
  // queue.
  PersistenceManager::Set(kTutorialCompleteSent, true);
  Track("tutorial_complete");
}

void AxonEventTracker::AppOpen() { Track("app_open"); }
void AxonEventTracker::GameShopEnter() { Track("game_shop_enter"); }
void AxonEventTracker::LevelStart(int level) { Track("level_start", {{"value", std::to_string(level)}}); }
void AxonEventTracker::LevelComplete(int level) { Track("level_complete", {{"value", std::to_string(level)}}); }
void AxonEventTracker::EnergyDepleted() { Track("energy_depleted"); }
void AxonEventTracker::UseProp(std::string_view propType) { Track("use_prop", {{"prop_type", std::string(propType)}}); }
void AxonEventTracker::RewardedAdOpportunity() { Track("rewarded_ad_opportunity"); }
void AxonEventTracker::AdView(std::string_view adType) { Track("ad_view", AdParameters(adType)); }
void AxonEventTracker::AdClicked(std::string_view adType) { Track("ad_clicked", AdParameters(adType)); }

}  // namespace lark::services
