/*
 * Adds one to a stored total each second and reports the targets it has passed. The initializer
 * item starts the endless routine and completes at once, so it holds the loading screen only until
 * the count has begun.
 */
#include "framework/telemetry/playtime_counter.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/task.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/persistence/stored_json.h"
#include "framework/startup/initializer.h"
#include "platform/attribution.h"

namespace lark::inline framework {
namespace {

const PersistedItem<int> kPlaytimeSeconds{"CumulativePlaytimeInSeconds", 0};
const PersistedItem<std::string> kReportedTargets{"SendPlaytimeEvents", "[]"};

constexpr int kTargetStepSeconds = 600;
constexpr int kLastTargetSeconds = 6000;

void CountSecond() {
  const int total = PersistenceManager::Get(kPlaytimeSeconds) + 1;
  PersistenceManager::Set(kPlaytimeSeconds, total);

  Json reported = ReadStoredJson(kReportedTargets);
  // Every target up to the total is checked, so one that was missed is caught up: at 1300 seconds
  // these are 600 and 1200, sent as pt10 and pt20 unless already stored.
  for (int target = kTargetStepSeconds; target <= std::min(total, kLastTargetSeconds); target += kTargetStepSeconds) {
    if (std::find(reported.begin(), reported.end(), target) != reported.end()) continue;
    reported.push_back(target);
    // Stored before it is sent, so that a send that throws is not repeated the next second.
    PersistenceManager::Set(kReportedTargets, reported.dump());
    const std::string name = fmt::format("pt{}", target / 60);
    platform::Attribution().SendEvent(name);
    AnalyticsManager::SendEvent(name);
  }
}

Task CountTime() {
  while (true) {
    co_await Wait(1);
    // A second that throws must not end the loop.
    Guard(&CountSecond);
  }
}

void Initialize(Initializer::Done done) {
  Routines::Start(Owner::App(), CountTime());
  done();
}

}  // namespace

void PlaytimeCounter::AddToInitializer() {
  Initializer::AddToInitializables({InitializableType::PlaytimeCounter,
                                    InitializationMode::HoldLoadingScreen,
                                    {InitializableType::AnalyticsCore},
                                    &Initialize});
}

}  // namespace lark::inline framework
