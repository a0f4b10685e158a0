/*
 * Detects that the app was closed in the middle of a level. A stored flag is set at LevelStart and
 * cleared when the level is won, given up or quit, so finding it set at the next start means that
 * none of these happened. Initialize then raises the event with the stored game type.
 */
#include "framework/lifecycle/in_game_app_kill_checker.h"

#include "engine/core/app_run.h"
#include "framework/events/game_event_hub.h"
#include "framework/levels/game_controller_data.h"
#include "framework/persistence/persistence_manager.h"
#include "framework/startup/initializer.h"

namespace lark::inline framework {
namespace {

const PersistedItem<bool> kInGameAppKill{"InGameAppKill", false};
const PersistedItem<int> kInGameAppKillGameType{"InGameAppKillGameType", -1};

struct State {
  Event<GameType> onGameOpenAfterInGameKill;
};

void ActivateInGameAppKill(Parameters&) {
  PersistenceManager::Set(kInGameAppKill, true);
  PersistenceManager::Set(kInGameAppKillGameType, static_cast<int>(GameControllerData::GetActiveGameType()));
}

void DeactivateInGameAppKill(Parameters&) {
  PersistenceManager::Set(kInGameAppKill, false);
  PersistenceManager::Set(kInGameAppKillGameType, kInGameAppKillGameType.defaultValue);
}

void Initialize(Action done) {
  if (PersistenceManager::Get(kInGameAppKill)) {
    const auto gameType = static_cast<GameType>(PersistenceManager::Get(kInGameAppKillGameType));
    // Listeners must have subscribed by now, as the flag is cleared right after and the event does
    // not come again for this level.
    InGameAppKillChecker::OnGameOpenAfterInGameKill().RaiseGuarded(gameType);
    PersistenceManager::Set(kInGameAppKill, false);
  }
  // Called on both paths, so that start-up learns that this step is over.
  done();
}

}  // namespace

void InGameAppKillChecker::Init() {
  using enum GameEventType;
  Initializer::AddToInitializables({.selfType = InitializableType::InGameAppKillChecker, .initialize = Initialize});
  GameEventHubHelper::Register(Owner::App(), LevelStart, {.distribute = ActivateInGameAppKill});
  // LevelFail is absent, so closing the app while the continue offer is open still counts as a
  // kill.
  GameEventHubHelper::Register(Owner::App(), {LevelSuccess, EndGameOfferRejected, Quit},
                               {.distribute = DeactivateInGameAppKill});
}

Event<GameType>& InGameAppKillChecker::OnGameOpenAfterInGameKill() {
  return RunState<State>().onGameOpenAfterInGameKill;
}

}  // namespace lark::inline framework
