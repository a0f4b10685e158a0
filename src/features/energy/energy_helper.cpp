/*
 * Answers whether energy is on for this player, whether to introduce it, and how its times and
 * config values read. Init stores the level index of the first session, and IsExistUser later
 * judges by it who already knew the game. Init therefore has to come before IsExistPopUpDue, which
 * would otherwise take the player for a new one and save that the pop-up is done with. The config
 * getters read their values anew at each call.
 */
#include "features/energy/energy_helper.h"

#include <fmt/format.h>

#include "framework/config/config_keys.h"
#include "framework/levels/level_helper.h"

namespace lark::features {
namespace {

using namespace ConfigKeys;
using Config = ConfigSystem;

constexpr int kNoSessionYet = -1;

const PersistedItem<int> kFirstSessionLevel{"EnergyFirstSessionLevel", kNoSessionYet};
const PersistedItem<bool> kExistPopUpShown{"EnergyExistPopUpShown"};

}  // namespace

void EnergyHelper::Init() {
  // Written once and kept across runs. Storing it again would turn a new player into an existing
  // one as soon as they advanced.
  if (PersistenceManager::Get(kFirstSessionLevel) != kNoSessionYet) return;
  PersistenceManager::Set(kFirstSessionLevel, LevelHelper::GetLevelIndex());
}

bool EnergyHelper::IsEnabled() {
  return Config::GetBool(Energy_IsEnabled) && LevelHelper::GetLevelIndex() >= Config::GetInt(Energy_OpenLevel);
}

bool EnergyHelper::IsPerLevelEnergyCostOne() { return EnergyConfigHelper::CostPerLevel() == 1; }

int EnergyHelper::GetStartingEnergyCount() {
  const int count = Config::GetInt(Energy_StartingCount);
  const int capacity = EnergyConfigHelper::BarCapacity();
  // A count outside the range means a full bar. With a capacity of 30, -1 and 40 both give 30,
  // while 0 and 10 stay as they are.
  return count < 0 || count > capacity ? capacity : count;
}

bool EnergyHelper::IsExistUser() { return PersistenceManager::Get(kFirstSessionLevel) > 1; }

bool EnergyHelper::IsExistPopUpDue() {
  if (PersistenceManager::Get(kExistPopUpShown)) return false;
  // While energy is off for an existing player nothing is saved, so the pop-up can still come due
  // later. Once due, it stays so until MarkAsExistPopUpShown is called.
  if (IsExistUser()) return IsEnabled();
  // A new player is marked at once. Otherwise they would count as existing in no later session,
  // yet be asked about each time.
  MarkAsExistPopUpShown();
  return false;
}

void EnergyHelper::MarkAsExistPopUpShown() { PersistenceManager::Set(kExistPopUpShown, true); }

std::string EnergyHelper::FormatCountdown(TimeSpan remaining) {
  // Hours are left out, so this suits spans under an hour: 4 minutes and 5 seconds read "04:05".
  return fmt::format("{:02}:{:02}", remaining.Minutes(), remaining.Seconds());
}

std::string EnergyHelper::FormatHms(TimeSpan remaining) {
  // Total hours, so that days are not lost: 26 hours read "26h 00m". Below one hour the seconds
  // take the place of hours, as in "59m 05s".
  const int hours = static_cast<int>(remaining.TotalHours());
  return hours >= 1 ? fmt::format("{:02}h {:02}m", hours, remaining.Minutes())
                    : fmt::format("{:02}m {:02}s", remaining.Minutes(), remaining.Seconds());
}

int EnergyConfigHelper::CostPerLevel() { return Config::GetInt(Energy_CostPerLevel); }
int EnergyConfigHelper::BarCapacity() { return Config::GetInt(Energy_BarCapacity); }

// The refill divides by both of these, so their ranges start at 1.
TimeSpan EnergyConfigHelper::RefillInterval() {
  return TimeSpan::FromMinutes(Config::GetInt(Energy_RefillIntervalMinutes));
}
int EnergyConfigHelper::RefillIntervalAmount() { return Config::GetInt(Energy_RefillIntervalAmount); }

bool EnergyConfigHelper::RWDailyLimitEnabled() { return Config::GetBool(Energy_RWDailyLimitEnabled); }
int EnergyConfigHelper::RWCountPerDay() { return Config::GetInt(Energy_RWCountPerDay); }
TimeSpan EnergyConfigHelper::RWRefillInterval() {
  return TimeSpan::FromMinutes(Config::GetInt(Energy_RWRefillIntervalMinutes));
}
int EnergyConfigHelper::RWRefillGainAmount() { return Config::GetInt(Energy_RWRefillGainAmount); }

bool EnergyConfigHelper::IsCoinPurchaseScreenEnabled() { return Config::GetBool(Energy_IsCoinPurchaseScreenEnabled); }
int EnergyConfigHelper::CoinPurchaseCoinAmount() { return Config::GetInt(Energy_CoinPurchaseCoinAmount); }
int EnergyConfigHelper::CoinPurchaseEnergyAmount() { return Config::GetInt(Energy_CoinPurchaseEnergyAmount); }
bool EnergyConfigHelper::AreBundlesSold() {
  // Looks at the switch alone and not at the opening level, unlike IsEnabled, so bundles can be
  // sold before the player reaches that level.
  return Config::GetBool(Energy_IsEnabled) && !IsCoinPurchaseScreenEnabled();
}

}  // namespace lark::features
