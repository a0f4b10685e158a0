/*
 * Keeps the stock of lives, lends one to each level that costs one, and grows them back with time.
 * LevelStart turns a life from the inventory into a loan held in memory; LevelSuccess puts it
 * back, and a quit or a refused offer drops it. A persisted start time drives the regrowth, and
 * OnSecondPass turns the time passed since then into lives. Lives are added through TryAddLife,
 * which caps the stock and raises the event.
 */
#include "features/lives/life_system_helper.h"

#include "engine/core/app_run.h"
#include "features/lives/life_adapters.h"
#include "features/lives/life_screen_parameters.h"
#include "framework/config/config_keys.h"
#include "framework/debug/debug_options.h"
#include "framework/events/game_event_hub.h"
#include "framework/inventory/inventory_helper.h"
#include "framework/levels/level_helper.h"
#include "framework/screens/screen_manager.h"
#include "framework/startup/initializer.h"
#include "framework/time/date_time_utils.h"
#include "framework/time/timer_helper.h"
#include "services/fail_warnings/fail_warning_helper.h"
#include "services/play_checks/enter_gameplay_helper.h"

namespace lark::features {
namespace {

using Lives = LifeSystemHelper;
using enum InventoryItemType;

constexpr int kMaxLife = 5;
constexpr int kMaxLifeWithGoldenPass = 8;
constexpr int kPlayCheckPriority = 100;
constexpr int kFailWarningPriority = 200'000;
constexpr int kQuitWarningPriority = 0;

// The default lies so far back that the first tick of a new install fills the stock.
const PersistedItem<int> kCountdownStart{"LifeCountdownStartSeconds", Lives::kSecondsRequiredForLifeGain};

struct State {
  int borrowedLife = 0;
  Event<> onLifeGain;
};

int Now() { return DateTimeUtils::GetSecondsSinceEpochUTC(); }

void LendLife(Parameters&) {
  if (!Lives::DoesFailWarningExist()) return;
  // Has to be tested before the life is taken. A full stock had no use for the countdown, so it
  // starts afresh here; otherwise the life could grow back after only the rest of an old interval
  // instead of 1800 seconds.
  if (Lives::IsLifeFull()) PersistenceManager::Set(kCountdownStart, Now());
  // Booked before the spending, so whoever reacts to the inventory change still reads the same
  // amount: 5 + 0 before, 4 + 1 after.
  RunState<State>().borrowedLife = 1;
  InventoryHelper::TrySpendItem(Life, 1, "enter_gameplay");
}

// A loan is settled whatever has changed since it was made: unlimited time may have been bought inside the level.
void ReturnLife(Parameters&) {
  // The loan is zeroed before the life goes back, so listeners do not count it twice, and a
  // repeated event adds nothing.
  if (const int loan = std::exchange(RunState<State>().borrowedLife, 0)) Lives::TryAddLife(loan);
}

void LoseLife(Parameters&) {
  // The stock already paid when the level began, so only the loan goes. The inventory count does
  // not change here, and its trackers have to be triggered by hand to learn that the player's
  // amount did.
  if (std::exchange(RunState<State>().borrowedLife, 0)) InventoryHelper::TriggerTracker(Life);
}

void OnSecondPass() {
  const int start = PersistenceManager::Get(kCountdownStart);
  const int gained = (Now() - start) / Lives::kSecondsRequiredForLifeGain;
  // Also covers a clock that was set back, where the difference is negative.
  if (gained <= 0) return;
  // Advances by whole intervals to keep the remainder. With a start of 10000 and a time of 14000,
  // 4000 / 1800 gives 2 lives, the start becomes 13600, and 400 seconds already count towards the
  // next life.
  PersistenceManager::Set(kCountdownStart, start + gained * Lives::kSecondsRequiredForLifeGain);
  Lives::TryAddLife(gained);
}

// The first two setters invert their getters: entering 2 lives while 5 are shown adds -3, and
// entering 10 seconds left puts the countdown's start 1790 seconds into the past.
void AddDebugOptions() {
  DebugOptions::Category("Life System")
      .Value("CurrentLife", Lives::GetLifeAmount, [](int value) { Lives::TryAddLife(value - Lives::GetLifeAmount()); })
      .Value(
          "RemainingTimeForLifeGain", Lives::GetSecondsRemainingForLifeGain,
          [](int left) { PersistenceManager::Set(kCountdownStart, Now() + left - Lives::kSecondsRequiredForLifeGain); })
      .Value(
          "AddUnlimitedLife", [] { return 0; },
          [](int seconds) { InventoryHelper::AddInventoryItem(UnlimitedLifeTimed, seconds, "SR"); });
}

}  // namespace

void Lives::AddToInitializer() {
  // Adding a whole maximum fills the stock from any count, as TryAddLife cuts off the excess.
  GoldenPassAdapter::Get().onTicketPurchase.Subscribe(Owner::App(), [] { TryAddLife(MaxLife()); });
  Initializer::AddToInitializables({.selfType = InitializableType::LifeSystem, .initialize = [](const Action& done) {
                                      Initialize();
                                      done();
                                    }});
  AddDebugOptions();
}

void Lives::Initialize() {
  using enum GameEventType;
  GameEventHubHelper::Register(Owner::App(), LevelStart, {.distribute = LendLife});
  GameEventHubHelper::Register(Owner::App(), LevelSuccess, {.distribute = ReturnLife});
  GameEventHubHelper::Register(Owner::App(), {EndGameOfferRejected, Quit}, {.distribute = LoseLife});
  TimerHelper::RegisterToTimer(Owner::App(), OnSecondPass);
  services::EnterGameplayHelper::AddPlayCheck(CanEnterGameplay, OnFailedToEnterGameplay, kPlayCheckPriority);

  using services::FailWarningHelper;
  FailWarningHelper::AddFailWarningCheck(kWarningType, DoesFailWarningExist, "one life", kFailWarningPriority);
  FailWarningHelper::AddQuitWarningCheck(kWarningType, DoesFailWarningExist, "one life", kQuitWarningPriority,
                                         "You will lose one life.");

  // The first tick may come after the menu does, which would show the lives of the last run for a moment.
  OnSecondPass();
}

bool Lives::IsLifeSystemActive() {
  return ConfigSystem::GetBool(ConfigKeys::LifeEnabled) &&
         LevelHelper::GetLevelIndex() >= ConfigSystem::GetInt(ConfigKeys::LifeOpenLevel);
}

int Lives::MaxLife() { return GoldenPassAdapter::Get().hasGoldenPassTicket() ? kMaxLifeWithGoldenPass : kMaxLife; }

// A life may grow back while one is on loan.
int Lives::GetLifeAmount() {
  return std::min(InventoryHelper::GetInventoryItem(Life) + RunState<State>().borrowedLife, MaxLife());
}

int Lives::GetSecondsRemainingForLifeGain() {
  return PersistenceManager::Get(kCountdownStart) + kSecondsRequiredForLifeGain - Now();
}

int Lives::GetRemainingUnlimitedLifeTime() { return InventoryHelper::GetInventoryItem(UnlimitedLifeTimed); }

int Lives::LifeCoinCost() { return ConfigSystem::GetInt(ConfigKeys::LifeCoinCost); }

bool Lives::CanEnterGameplay() { return !IsLifeSystemActive() || GetLifeAmount() > 0 || HasUnlimitedLife(); }

void Lives::OnFailedToEnterGameplay() {
  const bool isInGame = SceneHandler::GetCurrentScene() == SceneType::Game;
  ScreenManager::ShowScreen(ScreenType::LifeScreen,
                            LifeScreenParameters(isInGame ? LifeSources::kFailRetry : LifeSources::kPlayButton));
}

bool Lives::DoesFailWarningExist() { return IsLifeSystemActive() && !HasUnlimitedLife(); }

void Lives::TryAddLife(int amount) {
  // The cap applies to the stock alone, without a loan. If the maximum has dropped from 8 to 5,
  // the next call that adds lives also cuts a larger stock down to 5.
  InventoryHelper::SetInventoryItem(Life, std::min(InventoryHelper::GetInventoryItem(Life) + amount, MaxLife()));
  OnLifeGain().Raise();
}

Event<>& Lives::OnLifeGain() { return RunState<State>().onLifeGain; }

}  // namespace lark::features
