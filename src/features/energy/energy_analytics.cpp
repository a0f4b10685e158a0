/*
 * Turns changes of energy, and coins spent on it, into inventory events that carry the bar's
 * state. Gains go on to check for a full bar and spends for a low one, by reading the current
 * energy from EnergyManager. That is why the amount must have changed before the call: the status
 * and the checks describe the bar as it is then. Nothing is remembered between calls, so a check
 * sends its event again each time it finds the bar in its state.
 */
#include "features/energy/energy_analytics.h"

#include "engine/core/formats.h"
#include "engine/core/time.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/inventory/inventory_analytics.h"
#include "framework/inventory/inventory_helper.h"
#include "services/ads/axon_event_tracker.h"

namespace lark::features {
namespace {

using Config = EnergyConfigHelper;
using enum InventoryItemType;

constexpr const char* kCurrentEnergyStatus = "current_energy_status";
constexpr int kLowEnergy = 15;

Parameters Status() { return {{kCurrentEnergyStatus, EnergyAnalyticsHelper::GetCurrentEnergyStatus()}}; }

Parameters TimeSinceStartup() {
  return {{"time_since_startup", FormatNumber(static_cast<float>(Time::UnscaledNow()))}};
}

// In spite of its key, this is how many have been used.
std::string RwRemainingOfPerDay() {
  if (!Config::RWDailyLimitEnabled()) return "no_limit";
  const int perDay = Config::RWCountPerDay();
  // Held between 0 and the day's count, so that the text stays a valid fraction. With a count of
  // 5, a DailyRWCount of 2 gives "3/5", 7 gives "0/5" and -1 gives "5/5".
  return fmt::format("{}/{}", std::max(std::min(perDay - EnergyManager::DailyRWCount(), perDay), 0), perDay);
}

}  // namespace

void EnergyAnalyticsHelper::EnergyGain(int amount, const std::string& source) {
  InventoryAnalytics::CustomSendInventoryGain({{Energy, amount}}, Status(), source);
  CheckEnergyBarFull();
}

void EnergyAnalyticsHelper::EnergyGainRw(int amount, const std::string& source) {
  Parameters extra = Status();
  extra["energy_rw_remaining_of_per_day"] = RwRemainingOfPerDay();
  InventoryAnalytics::CustomSendInventoryGain({{Energy, amount}}, extra, source, "", true);
  CheckEnergyBarFull();
}

void EnergyAnalyticsHelper::EnergySpend(int amount, const std::string& source) {
  InventoryAnalytics::CustomSendInventorySpend({{Energy, amount}}, Status(), source);
  CheckEnergyBarBelow15();
}

void EnergyAnalyticsHelper::CoinSpend(int amount, const std::string& source) {
  // The coin total is read here, so the coins must already have been taken. The bar's status goes
  // along, but no bar check follows.
  const Parameters extra{{"purchased_energy_amount", std::to_string(Config::CoinPurchaseEnergyAmount())},
                         {"consumed_coin_purchased", std::to_string(Config::CoinPurchaseCoinAmount())},
                         {"final_coin_amount", std::to_string(InventoryHelper::GetInventoryItem(Currency1))},
                         {kCurrentEnergyStatus, GetCurrentEnergyStatus()}};
  InventoryAnalytics::CustomSendInventorySpend({{Currency1, amount}}, extra, source);
}

void EnergyAnalyticsHelper::CheckEnergyBarFull() {
  // A bar filled beyond its capacity counts as full too: 35 of 30 sends the event.
  if (EnergyManager::CurrentEnergy() >= Config::BarCapacity()) AnalyticsManager::SendEvent("energy_bar_full");
}

void EnergyAnalyticsHelper::CheckEnergyBarBelow15() {
  // Exactly 15 sends the event as well. Spends that take the bar from 20 to 14 and then to 13 send
  // it twice.
  if (EnergyManager::CurrentEnergy() > kLowEnergy) return;
  AnalyticsManager::SendEvent("energy_bar_below_15", TimeSinceStartup());
}

// EnergySpend does not run this check, so whoever needs the event after a spend has to call it
// separately.
void EnergyAnalyticsHelper::CheckEnergyBarDepleted() {
  if (EnergyManager::CurrentEnergy() != 0) return;
  AnalyticsManager::SendEvent("energy_bar_depleted", TimeSinceStartup());
  services::AxonEventTracker::EnergyDepleted();
}

std::string EnergyAnalyticsHelper::GetCurrentEnergyStatus() {
  if (!EnergyHelper::IsEnabled()) return "0/0";
  return fmt::format("{}/{}", EnergyManager::CurrentEnergy(), Config::BarCapacity());
}

}  // namespace lark::features
