/*
 * Gives the energy rules their clock and keeps a second one taken from a server. A routine repeats
 * a HEAD request until a reply carries a readable date, then stores that date with the local
 * moment it arrived and raises the event. Later reads add the time elapsed since. Start the
 * routine first, and ask for the server's time only once it is ready.
 */
#include "features/energy/energy_time_manager.h"

#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "framework/time/date_time_utils.h"
#include "platform/backend_settings.h"

namespace lark::features {
namespace {

constexpr float kTimeout = 5;
constexpr float kRetryDelay = 5;

struct State {
  std::optional<DateTime> serverTime;
  double receivedAt = 0;
  Routine syncing;
  Event<> onServerTimeReady;
};

Task SyncServerTime() {
  const platform::HttpRequest request{.method = "HEAD",
                                      .url = platform::Backend().timeUrl + "/",
                                      .timeout = kTimeout,
                                      .tls = platform::Backend().AnonymousTls()};
  while (true) {
    const platform::HttpResponse response = co_await platform::Http().Send(request);
    if (const auto time = ParseHttpDate(response.date); time && response.IsSuccess()) {
      // Both values are stored before the event is raised, so a subscriber can call GetServerTime
      // at once.
      RunState<State>().serverTime = time;
      RunState<State>().receivedAt = Time::UnscaledNow();
      EnergyTimeManager::OnServerTimeReady().Raise();
      co_return;
    }
    // A failed request and an unreadable date both end up here, and the number of tries has no
    // limit.
    co_await WaitUnscaled(kRetryDelay);
  }
}

}  // namespace

DateTime EnergyTimeManager::GetSyncedTime() {
  return DateTimeUtils::GetDateTimeFromSeconds(DateTimeUtils::GetCurrentTimeSeconds());
}

void EnergyTimeManager::StartSyncServerTimeRoutine() {
  // Held by reference, so the new routine lands in the shared state and a second call during the
  // sync starts nothing.
  Routine& syncing = RunState<State>().syncing;
  if (!syncing.IsRunning()) syncing = Routines::Start(Owner::App(), SyncServerTime());
}

bool EnergyTimeManager::IsTimeReady() { return RunState<State>().serverTime.has_value(); }

Event<>& EnergyTimeManager::OnServerTimeReady() { return RunState<State>().onServerTimeReady; }

DateTime EnergyTimeManager::GetServerTime() {
  const State& state = RunState<State>();
  Require(state.serverTime, "[TimeManager] Time not ready.");
  // A date of 12:58:43 received at second 100 reads as 12:59:13 at second 130.
  return *state.serverTime + TimeSpan::FromSeconds(Time::UnscaledNow() - state.receivedAt);
}

std::optional<DateTime> ParseHttpDate(std::string_view text) {
  std::istringstream stream{std::string(text)};
  // Day and month names are read by locale; under another one "Dec" might not match.
  stream.imbue(std::locale::classic());
  std::tm parts{};
  stream >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S");
  // If the date did not parse, the stream has already failed and reading the zone fails as well,
  // so this test covers both.
  if (std::string zone; !(stream >> zone) || zone != "GMT") return std::nullopt;
  // tm counts years from 1900 and months from 0: December 2026 arrives as 126 and 11.
  return DateTime::ParseIso(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1,
                                        parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec));
}

}  // namespace lark::features
