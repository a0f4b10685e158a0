/*
 * Runs the energy rules from one shared State, with the amount itself kept in the inventory. A
 * scene load to the menu or a level registers Update, and TryInitialize then starts the rules
 * once, either as a first run or by catching up from the stored timers. From there Update grants
 * due refills, plays a waiting gain and raises the ticks, while NextUpdate tells the timer when
 * that work is next due. Spending and gains go through SetCurrentEnergy, which starts the
 * countdown when the bar drops below capacity and tells the listeners.
 */
#include "features/energy/energy_manager.h"

#include <cmath>

#include "engine/core/app_run.h"
#include "engine/core/time.h"
#include "features/energy/energy_analytics.h"
#include "features/energy/energy_animation.h"
#include "features/energy/energy_helper.h"
#include "features/energy/energy_persistence.h"
#include "features/energy/energy_screen_parameters.h"
#include "features/energy/energy_time_manager.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/logging/log.h"
#include "framework/screens/screen_manager.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/routine_helper.h"

namespace lark::features {
namespace {

using Config = EnergyConfigHelper;
using Energy = EnergyManager;

constexpr double kUIRefreshSeconds = 1;  // of unscaled game time
// A hair early, so that a frame due at a tick is never one late.
constexpr double kEarly = 1e-9;

struct State {
  // Set by the first load of the menu or a level.
  bool isWatching = false;  // The configuration is there, so the rules may start.
  bool isInitialized = false;
  EnergyTimers timers;
  // The status last raised. Update compares it with the present one to notice when a wait has run
  // out.
  bool wasRWReady = false;
  int paidForLevel = 0;  // From the spend until that level starts.
  // The ticks fall on whole seconds of unscaled game time from the first frame the rules ran.
  std::optional<double> lastRefresh;
  std::optional<EnergyPendingAnimation> pendingAnimation;
  // The scene at the time of the gain, not at the time it is shown.
  bool isPendingInGame = false;

  Event<int> onEnergyChanged;
  Event<TimeSpan> onTimerTick, onRWTimerTick, onRWDailyResetTick;
  Event<bool> onRWStatusChanged;
};

State& Self() { return RunState<State>(); }
EnergyTimers& Timers() { return Self().timers; }
DateTime Now() { return EnergyTimeManager::GetSyncedTime(); }
// Also true above capacity, where ads, purchases and rewards may take the amount.
bool IsFull() { return Energy::CurrentEnergy() >= Config::BarCapacity(); }
void SaveState() { EnergyPersistenceHelper::Save(Timers()); }
// Does not save; the callers do so afterwards, directly or through TryInitialize.
void RestartCountdown() { Timers().nextRefillTime = Now() + Config::RefillInterval(); }

void RaiseRWStatus() {
  Self().wasRWReady = Energy::IsRWReady();
  Energy::OnRWStatusChanged().RaiseGuarded(Self().wasRWReady);
}

void RaiseTicks() {
  // Cut at zero, since a refill may be due but not yet granted when a listener asks for a refresh.
  if (!IsFull()) Energy::OnTimerTick().RaiseGuarded(std::max(Timers().nextRefillTime - Now(), TimeSpan()));
  // With an ad refill ready there is nothing to wait for. Otherwise one of the two ad events is
  // raised: the one to midnight or the one to the next refill.
  if (Energy::IsRWReady()) return;
  (Energy::IsDailyLimitReached() ? Energy::OnRWDailyResetTick() : Energy::OnRWTimerTick())
      .RaiseGuarded(Energy::RemainingRWTime());
}

// Adds the steps that have come due, and answers what they brought before the capacity cut it.
int Refill() {
  DateTime& next = Timers().nextRefillTime;
  // Runs every frame: the clock first, since it is cheaper to read than the inventory and the configuration.
  if (Now() < next || IsFull()) return 0;
  const int step = Config::RefillIntervalAmount();
  const int held = Energy::CurrentEnergy();
  const std::int64_t interval = Config::RefillInterval().ticks;
  // Rounded up, so that a last partial step still fills the bar. With capacity 5, 2 held and a
  // step of 2, it is (5 - 2 + 2 - 1) / 2 = 2 steps.
  const std::int64_t stepsToFull = (Config::BarCapacity() - held + step - 1) / step;
  // The + 1 is the step due at `next` itself. With an interval of 30 minutes and a clock 65
  // minutes past `next`, 65 / 30 + 1 = 3 steps are due, and the 2 that fill the bar are taken.
  const std::int64_t steps = std::min((Now() - next).ticks / interval + 1, stepsToFull);
  const int gained = static_cast<int>(steps) * step;

  // Moves by whole intervals rather than to the present time, so the part of an interval already
  // waited counts towards the next step. This comes before the amount is set, because that calls
  // the listeners.
  next += TimeSpan{steps * interval};
  if (steps == stepsToFull) RestartCountdown();
  Energy::SetCurrentEnergy(std::min(held + gained, Config::BarCapacity()));
  SaveState();
  return gained;
}

void StartFirstRun() {
  Log::Info("[EnergyManager] First Run Detected.");
  // Energy may have been bought or won before the open level.
  Energy::SetCurrentEnergy(Energy::CurrentEnergy() + EnergyHelper::GetStartingEnergyCount());
  // Replaces the whole struct, so the countdown has to be started after it. The ad refill's time
  // stays DateTime(), which makes the first one ready at once if the daily count allows it.
  Timers() = {.rwDate = Now().Date(), .dailyRWCount = Config::RWCountPerDay()};
  RestartCountdown();
  EnergyPersistenceHelper::MarkAsInitialized();
}

void CatchUp() {
  Timers() = EnergyPersistenceHelper::Load();
  // A wait stored under an earlier configuration must not outlast a change to no wait.
  if (Config::RWRefillInterval() == TimeSpan()) Timers().nextRWAvailableTime = {};
  // Without a stored time, Refill would count intervals from the beginning of the calendar and
  // fill the bar at once.
  if (Timers().nextRefillTime == DateTime()) RestartCountdown();
  Refill();
  // At launch a new day resets the count even if refills are left, unlike in Update.
  if (Timers().rwDate != Now().Date()) Energy::DailyRwReset();
}

// Starts the rules if their time has come, and answers whether they run.
bool TryInitialize() {
  if (Self().isInitialized) return true;
  if (!Self().isWatching || !EnergyHelper::IsEnabled()) return false;
  // Set before the work below, which relies on it: DailyRwReset does nothing without it, and
  // RefreshUI calls this function again and would recurse.
  Self().isInitialized = true;
  EnergyPersistenceHelper::IsFirstRun() ? StartFirstRun() : CatchUp();
  SaveState();
  Energy::RefreshUI();
  RaiseRWStatus();
  return true;
}

void PlayEnergyAnimation(EnergyAnimationSource from, EnergyAnimationSource to, int amount, bool isCollect,
                         Action onCompleted = {}) {
  // The amount was already changed when the flight began. The event on landing lets the displays
  // catch up before `onCompleted` goes on, for instance to start the level.
  EnergyAnimation::PlayAnimationFromTo(from, to, amount, isCollect, [onCompleted = std::move(onCompleted)] {
    Energy::EnergyChangedInvoke();
    Call(onCompleted);
  });
}

void PlayPendingAnimation() {
  if (!Self().pendingAnimation || SceneHandler::IsSceneLoadInProgress()) return;
  // A gain made in the menu waits for open panels to close; one made in a level does not.
  if (ScreenManager::IsAnyPanelOpen() && !Self().isPendingInGame) return;
  // The slot is emptied before playing, so that the gain plays once and a new one can be queued
  // meanwhile.
  const EnergyPendingAnimation gain = *std::exchange(Self().pendingAnimation, std::nullopt);
  PlayEnergyAnimation(gain.from, gain.to, gain.amount, true);
}

void Update() {
  if (!TryInitialize()) return;
  PlayPendingAnimation();
  if (const int gained = Refill()) EnergyAnalyticsHelper::EnergyGain(gained, "timer");

  // A player with refills left keeps them past midnight, until the next launch.
  if (Timers().rwDate != Now().Date() && Energy::IsDailyLimitReached()) Energy::DailyRwReset();
  // RaiseTicks falls silent once the refill is ready, so the countdown gets a last tick of zero
  // here before the status changes.
  if (!Self().wasRWReady && Energy::IsRWReady()) {
    Energy::OnRWTimerTick().RaiseGuarded({});
    RaiseRWStatus();
  }

  const double now = Time::UnscaledNow();
  std::optional<double>& last = Self().lastRefresh;
  if (!last) last = now;
  // Counts whole periods, so a long frame raises one round of ticks and the beat stays in place.
  // With the last tick at 10.0 and now 12.3, that is 2 periods, and the last tick becomes 12.0.
  const double periods = std::floor((now - *last + kEarly) / kUIRefreshSeconds);
  if (periods < 1) return;
  *last += periods * kUIRefreshSeconds;
  RaiseTicks();
}

// The frame in which the rules' clock, in whole seconds, reaches `time`.
Due WhenTheClockReaches(DateTime time) {
  std::int64_t seconds = time.UnixSeconds();
  // Rounds up to a full second: for a time at 10.4 s the frame is due at 11, because at 10 the
  // rules would still find it too early.
  if (DateTime::FromUnixSeconds(seconds) < time) ++seconds;
  return DateTimeUtils::DueAt(seconds);
}

// When Update next has work: a start, a gain waiting for its screen, a refill, midnight, a refill for an ad coming
// ready, or a tick of a countdown.
Due NextUpdate() {
  // Below the open level no frame is asked for. The rules can still start from StartWatching at
  // the next load, or from another call that goes through TryInitialize.
  if (!Self().isInitialized) return Self().isWatching && EnergyHelper::IsEnabled() ? Due::NextFrame() : Due::Never();
  // Whether screens have closed or a load has ended has to be looked at frame by frame.
  if (Self().pendingAnimation) return Due::NextFrame();
  Due due = Due::Never();
  if (!IsFull()) due |= WhenTheClockReaches(Timers().nextRefillTime);
  // With the limit reached, only the change of day can bring a refill for an ad, so its own time
  // is not looked at.
  if (Energy::IsDailyLimitReached()) {
    due |=
        Timers().rwDate != Now().Date() ? Due::NextFrame() : WhenTheClockReaches(Now().Date() + TimeSpan::FromDays(1));
  } else if (!Self().wasRWReady && Timers().nextRWAvailableTime != EnergyTimers::kNever) {
    due |= WhenTheClockReaches(Timers().nextRWAvailableTime);
  }
  // Nothing counts down with the bar full and a refill for an ad ready.
  if (!IsFull() || !Energy::IsRWReady()) {
    // Uses the same small lead as Update; otherwise the frame could come just short of a full
    // period and raise nothing.
    due |= Self().lastRefresh ? Due::AtUnscaled(*Self().lastRefresh + kUIRefreshSeconds - kEarly) : Due::NextFrame();
  }
  return due;
}

void StartWatching(SceneType scene) {
  if (scene != SceneType::Menu && scene != SceneType::Game) return;
  // The hook runs at each scene load, but Update must be registered once.
  if (!std::exchange(Self().isWatching, true)) RoutineHelper::RegisterToTimer(Update, NextUpdate);
  TryInitialize();
}

void RWClaimed() {
  // Lowered first, because IsDailyLimitReached below reads it. Claiming the last one, 1 to 0, sets
  // kNever, and DailyRwReset clears that again. With some left, the next is ready after the wait,
  // or at once if there is none.
  if (Config::RWDailyLimitEnabled()) --Timers().dailyRWCount;
  const TimeSpan wait = Config::RWRefillInterval();
  Timers().nextRWAvailableTime = Energy::IsDailyLimitReached() ? EnergyTimers::kNever
                                 : wait == TimeSpan()          ? DateTime()
                                                               : Now() + wait;
  SaveState();
  RaiseRWStatus();
}

// The level's file could not be played.
void AddDebugOptions() {
  DebugOptions::Category("Inventory").Value("EnergySr", Energy::CurrentEnergy, Energy::SetCurrentEnergy);
  DebugOptions::Category("Energy System")
      .Action("DailyRwReset", Energy::DailyRwReset)
      .Action("EnergyChangedInvoke", Energy::EnergyChangedInvoke);
}

}  // namespace

void Energy::Init() {
  SceneHandler::BeforeSceneLoad().Subscribe(&StartWatching);
  // Once the level has started, its cost can no longer be refunded.
  GameEventHubHelper::Register(Owner::App(), GameEventType::LevelStart,
                               {.distribute = [](Parameters&) { Self().paidForLevel = 0; }});
  AddDebugOptions();
}

void Energy::RefundLevel() {
  // Taking the amount out of the state makes a second call give nothing.
  if (const int paid = std::exchange(Self().paidForLevel, 0)) SetCurrentEnergy(CurrentEnergy() + paid);
}

bool Energy::IsRunning() { return Self().isInitialized; }

int Energy::CurrentEnergy() { return InventoryHelper::GetInventoryItem(InventoryItemType::Energy); }

void Energy::SetCurrentEnergy(int amount) {
  // Read before the change, because crossing the capacity matters. While the bar is full,
  // nextRefillTime is left to go stale, and without a restart the next Update could grant a refill
  // at once. With capacity 5, going from 5 to 4 restarts the countdown, from 4 to 3 lets it run
  // on, and from 7 to 6 needs none.
  const bool wasFull = IsFull();
  InventoryHelper::SetInventoryItem(InventoryItemType::Energy, amount);
  if (Self().isInitialized && wasFull && !IsFull()) {
    RestartCountdown();
    SaveState();
    RaiseTicks();
  }
  EnergyChangedInvoke();
}

bool Energy::TryConsumeEnergy(EnergyAnimationSource from, EnergyAnimationSource to, const std::string& source,
                              Action onCompleted) {
  // Also answers false while the rules do not run, and opens no screen then. Callers have to ask
  // EnergyHelper::IsEnabled first if a level should start without energy.
  if (!TryInitialize()) return false;
  const int cost = Config::CostPerLevel();
  EnergyAnalyticsHelper::CheckEnergyBarDepleted();
  if (CurrentEnergy() < cost) {
    HandleShowEnergyScreen(source);
    return false;
  }
  // Paid before the animation starts, so the amount is right even while the energy is still in
  // flight.
  SetCurrentEnergy(CurrentEnergy() - cost);
  Self().paidForLevel = cost;
  EnergyAnalyticsHelper::EnergySpend(cost, source);
  PlayEnergyAnimation(from, to, cost, false, std::move(onCompleted));
  return true;
}

void Energy::HandleShowEnergyScreen(const std::string& source) {
  ScreenManager::ShowScreen(
      Config::IsCoinPurchaseScreenEnabled() ? ScreenType::OutOfEnergyScreen : ScreenType::OutOfEnergyPayerScreen,
      BaseEnergyScreenParameters(source));
}

void Energy::GiveRWReward() {
  const int gain = Config::RWRefillGainAmount();
  // Not cut at the capacity: 4 of 5 plus 3 gives 7, and the timed refills rest until the amount is
  // below 5 again.
  SetCurrentEnergy(CurrentEnergy() + gain);
  EnergyAnalyticsHelper::EnergyGainRw(gain, EnergyAnalyticsKeys::OutOfEnergyScreenRw);
  AddEnergyPendingAnimation({.amount = gain});
  RWClaimed();
}

void Energy::GiveCoinReward() {
  const int gain = Config::CoinPurchaseEnergyAmount();
  SetCurrentEnergy(CurrentEnergy() + gain);
  EnergyAnalyticsHelper::EnergyGain(gain, EnergyAnalyticsKeys::OutOfEnergyScreenCoin);
  AddEnergyPendingAnimation({.amount = gain});
}

void Energy::AddEnergyPendingAnimation(const EnergyPendingAnimation& animation) {
  // Before the open level there is no bar to fly to.
  if (!TryInitialize()) return;
  Self().pendingAnimation = animation;
  Self().isPendingInGame = SceneHandler::GetCurrentScene() == SceneType::Game;
}

// DateTime() as the stored time means ready now, and kNever means not before a reset.
bool Energy::IsRWReady() { return !IsDailyLimitReached() && Now() >= Timers().nextRWAvailableTime; }

bool Energy::IsDailyLimitReached() { return Config::RWDailyLimitEnabled() && DailyRWCount() <= 0; }

int Energy::DailyRWCount() { return Timers().dailyRWCount; }

TimeSpan Energy::RemainingRWTime() {
  // At 22:30 UTC this gives 1 h 30 min.
  if (IsDailyLimitReached()) return TimeSpan::FromDays(1) - Now().TimeOfDay();
  return std::max(Timers().nextRWAvailableTime - Now(), TimeSpan());
}

void Energy::DailyRwReset() {
  // Before the start the timers are still empty, and saving them would overwrite the stored ones.
  if (!Self().isInitialized) return;
  Timers().dailyRWCount = Config::RWCountPerDay();
  Timers().nextRWAvailableTime = {};
  Timers().rwDate = Now().Date();
  SaveState();
  RaiseRWStatus();
}

Event<int>& Energy::OnEnergyChanged() { return Self().onEnergyChanged; }
Event<TimeSpan>& Energy::OnTimerTick() { return Self().onTimerTick; }
Event<TimeSpan>& Energy::OnRWTimerTick() { return Self().onRWTimerTick; }
Event<TimeSpan>& Energy::OnRWDailyResetTick() { return Self().onRWDailyResetTick; }
Event<bool>& Energy::OnRWStatusChanged() { return Self().onRWStatusChanged; }

void Energy::EnergyChangedInvoke() { OnEnergyChanged().RaiseGuarded(CurrentEnergy()); }

void Energy::RefreshUI() {
  if (!TryInitialize()) return;
  RaiseTicks();
  EnergyChangedInvoke();
}

}  // namespace lark::features
