/*
 * Stamps the install day and second once, then compares today's day number with that stamp to
 * decide whether a retention event is due. Initialize does the stamping, sends what is due and
 * subscribes the same check to focus gains, so an app left open past midnight still reports when
 * it is next focused. The last reported day is persisted, which keeps later checks on that day
 * silent.
 */
#include "framework/telemetry/retention_helper.h"

#include <algorithm>

#include "framework/analytics/analytics_manager.h"
#include "framework/backend/kivo_id_helper.h"
#include "framework/lifecycle/focus_helper.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/initializer.h"
#include "framework/time/date_time_utils.h"
#include "platform/attribution.h"

namespace lark::inline framework {
namespace {

constexpr int kUnset = -1;
const PersistedItem<int> kInstallDay{"InstallDayUTC", kUnset};
const PersistedItem<int> kInstallSeconds{"InstallDateUTC", kUnset};
const PersistedItem<int> kLastReportedDay{"LastRetentionSendDayUTC", kUnset};

constexpr int kRetentionTargets[] = {1, 2, 3, 4, 5, 6, 7, 14, 30};

void SendRetentionEvent() {
  const int day = RetentionHelper::GetCohortDay();
  // The day must match a target exactly: a return on day 3 sends rt3, while one on day 8 sends
  // nothing. Day 0, also the answer before an install is recorded, is no target.
  if (day == PersistenceManager::Get(kLastReportedDay) || std::ranges::count(kRetentionTargets, day) == 0) return;
  const std::string name = fmt::format("rt{}", day);
  // Attribution gets it both without and with the user.
  platform::Attribution().SendEvent(name);
  PersistenceManager::Set(kLastReportedDay, day);
  platform::Attribution().SendEvent(name, {{"user_id", KivoIdHelper::GetID()}});
  AnalyticsManager::SendEvent(name, {{"user_id", KivoIdHelper::GetID()}});
}

void Initialize(Initializer::Done done) {
  if (PersistenceManager::Get(kInstallDay) == kUnset) {
    PersistenceManager::Set(kInstallDay, DateTimeUtils::GetDayUTC());
    PersistenceManager::Set(kInstallSeconds, DateTimeUtils::GetSecondsSinceEpochUTC());
  }
  FocusHelper::OnFocusGained().Subscribe(&SendRetentionEvent);
  SendRetentionEvent();
  done();
}

}  // namespace

void RetentionHelper::AddToInitializer() {
  Initializer::AddToInitializables({InitializableType::Retention,
                                    InitializationMode::HoldLoadingScreen,
                                    {InitializableType::AnalyticsCore},
                                    &Initialize});
}

// Counts day numbers, not hours: installed at 23:00 UTC and opened at 01:00, this gives 1, while
// GetRelativeCohortDay gives 7200 / 86400 = 0.
int RetentionHelper::GetCohortDay() {
  const int installDay = PersistenceManager::Get(kInstallDay);
  return installDay == kUnset ? 0 : DateTimeUtils::GetDayUTC() - installDay;
}

int RetentionHelper::GetRelativeCohortDay() {
  const int install = GetInstallSeconds();
  return install == kUnset ? 0 : (DateTimeUtils::GetSecondsSinceEpochUTC() - install) / DateTimeUtils::kDaySeconds;
}

int RetentionHelper::GetInstallSeconds() { return PersistenceManager::Get(kInstallSeconds); }

}  // namespace lark::inline framework
