/*
 * Keeps the energy timers in the persistence store, with one key for each value and times as
 * decimal text. Save and Load have to cover the same fields, and SaveTime and LoadTime the same
 * format.
 */
#include "features/energy/energy_persistence.h"

#include "engine/core/formats.h"
#include "framework/persistence/persistence_manager.h"

namespace lark::features {
namespace {

using TimeItem = PersistedItem<std::string>;

// Existing saves are found by these keys; a changed key reads as a value that was never stored.
const PersistedItem<bool> kInitialized{"EnergySystemInitialized"};
const PersistedItem<int> kRWCount{"EnergyRWCount"};
const TimeItem kRWDate{"EnergyRWDate"};
const TimeItem kRWNextTime{"EnergyRWNextTime"};
const TimeItem kNextRefillTime{"Energy_NextRefillTime"};

// A time is stored as its ticks in decimal, with this bit set to say UTC. The two ends of time belong to no zone.
constexpr std::int64_t kUtcBit = std::int64_t{1} << 62;

void SaveTime(const TimeItem& item, DateTime time) {
  const bool hasZone = time != DateTime() && time != EnergyTimers::kNever;
  // The bit is free, because even the ticks of kNever are below 2^62.
  PersistenceManager::Set(item, std::to_string(time.ticks | (hasZone ? kUtcBit : 0)));
}

DateTime LoadTime(const TimeItem& item) {
  // Text that is no number becomes 0, thus DateTime(), and the mask takes the UTC bit off again.
  const DateTime time{ParseInt64(PersistenceManager::Get(item)).value_or(0) & (kUtcBit - 1)};
  // What is left can still be past the year 9999; that counts as never set.
  return time <= EnergyTimers::kNever ? time : DateTime();
}

}  // namespace

bool EnergyPersistenceHelper::IsFirstRun() { return !PersistenceManager::Get(kInitialized); }

void EnergyPersistenceHelper::MarkAsInitialized() { PersistenceManager::Set(kInitialized, true); }

EnergyTimers EnergyPersistenceHelper::Load() {
  return {.nextRefillTime = LoadTime(kNextRefillTime),
          .nextRWAvailableTime = LoadTime(kRWNextTime),
          .rwDate = LoadTime(kRWDate),
          .dailyRWCount = PersistenceManager::Get(kRWCount)};
}

void EnergyPersistenceHelper::Save(const EnergyTimers& timers) {
  SaveTime(kNextRefillTime, timers.nextRefillTime);
  SaveTime(kRWNextTime, timers.nextRWAvailableTime);
  SaveTime(kRWDate, timers.rwDate);
  PersistenceManager::Set(kRWCount, timers.dailyRWCount);
}

}  // namespace lark::features
